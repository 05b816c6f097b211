#pragma once

#include <optional>
#include <string>

// A shared library opened when it is first needed, not by the loader before
// main: the sound, speech and barcode libraries and everything they pull in
// cost start-up time and memory that a run which never plays, speaks or
// prints a barcode does not need.
//
// A library's functions form a table, a struct with one pointer member per
// function typed from the library's own header (FAREBOARD_LAZY_FUNCTION),
// and a member resolve(LazyLibrary&) that looks each of them up
// (FAREBOARD_LAZY_RESOLVE). The table is filled as a whole or not at all:
// with one name missing it is unusable, and one warning on the error output
// names the library and why. A library once opened stays loaded.
class LazyLibrary {
public:
    // Opens `soname`; `purpose` names what cannot work without it.
    LazyLibrary(const char* soname, const char* purpose);
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // Points `function` at the library's `name`, or at nothing.
    template <class Function> void resolve(Function& function, const char* name) {
        function = reinterpret_cast<Function>(lookup(name));
    }

    // Empty while the library opened and every name was found; else why not.
    const std::string& failure() const { return m_failure; }
    // The warning printed for a failure.
    std::string warning() const;

    // The table of `Table`, loaded once per process on the first call;
    // nullptr, after one warning, when the library or a name is missing.
    template <class Table> static const Table* load(const char* soname, const char* purpose);

    // True once the process is ending and a library opened here may have
    // destroyed its own static objects: those go before any object of ours
    // made before the library was opened. Such an object, destroyed at the
    // exit, leaves what it holds of the library to the system instead of
    // calling into it.
    static bool exiting();

private:
    void* lookup(const char* name);
    void printWarning() const;
    static void noteExitOrder();

    void* m_handle = nullptr;
    std::string m_soname;
    std::string m_purpose;
    std::string m_failure;
};

// One member of a function table, typed like the library's declaration.
#define FAREBOARD_LAZY_FUNCTION(name) decltype(&::name) name = nullptr;
// In a table's resolve(LazyLibrary& library): looks that member up.
#define FAREBOARD_LAZY_RESOLVE(name) library.resolve(this->name, #name);

template <class Table> const Table* LazyLibrary::load(const char* soname, const char* purpose) {
    static const std::optional<Table> loaded = [soname, purpose]() -> std::optional<Table> {
        LazyLibrary library(soname, purpose);
        Table table;
        table.resolve(library);
        if (!library.failure().empty()) {
            library.printWarning();
            return std::nullopt;
        }
        noteExitOrder();
        return table;
    }();
    return loaded ? &*loaded : nullptr;
}
