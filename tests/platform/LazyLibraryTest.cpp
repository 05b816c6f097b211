/*
 * Checks loading functions from a shared library at run time, singly through resolve and as whole
 * tables through load. A failed lookup is remembered in the library object and can be read as
 * failure or as a warning for the user. load gives a table only when all its names were found, and
 * repeated calls share the first result.
 */
#include "platform/core/LazyLibrary.h"
#include "support/CaseName.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Lookup {
    const char* name;
    const char* soname;
    const char* second;       // looked up after "cos"
    const char* failureNames; // what the failure must name; "" for none
};

class LazyLookup : public ::testing::TestWithParam<Lookup> {};

// The good name is looked up first, so a later failure must be reported even though cos was found.
TEST_P(LazyLookup, FillsEveryFunctionOrSaysWhichIsMissing) {
    const Lookup& c = GetParam();
    LazyLibrary library(c.soname, "計算");
    double (*cosine)(double) = nullptr;
    double (*second)(double) = nullptr;
    library.resolve(cosine, "cos");
    library.resolve(second, c.second);
    // An empty failureNames marks the row in which both lookups succeed.
    if (!*c.failureNames) {
        EXPECT_EQ(library.failure(), "");
        ASSERT_NE(cosine, nullptr);
        // Calling it proves that the pointer leads to the real cosine, not merely that it is set.
        EXPECT_EQ(cosine(0.0), 1.0);
        EXPECT_NE(second, nullptr);
        return;
    }
    EXPECT_NE(library.failure().find(c.failureNames), std::string::npos) << library.failure();
    // The warning has to name both the library file and the feature passed to the constructor,
    // here 計算.
    const std::string warning = library.warning();
    EXPECT_NE(warning.find(c.soname), std::string::npos) << warning;
    EXPECT_NE(warning.find("計算は使えません"), std::string::npos) << warning;
}

// In the last row the library itself cannot be opened, so the failure names the file and not a
// function.
INSTANTIATE_TEST_SUITE_P(LazyLibrary, LazyLookup,
                         ::testing::Values(Lookup{"EveryNameFound", "libm.so.6", "sin", ""},
                                           Lookup{"OneNameMissing", "libm.so.6",
                                                  "fareboard_no_such_function",
                                                  "fareboard_no_such_function"},
                                           Lookup{"LibraryMissing", "libfareboard-no-such.so.1",
                                                  "sin", "libfareboard-no-such.so.1"}),
                         CaseName());

// A table whose second name does not exist: unusable as a whole.
struct HalfTable {
    FAREBOARD_LAZY_FUNCTION(cos)
    double (*missing)(double) = nullptr;
    // The first name resolves and the second does not, so a usable cos must not be enough for load
    // to hand out the table.
    void resolve(LazyLibrary& library) {
        FAREBOARD_LAZY_RESOLVE(cos)
        library.resolve(missing, "fareboard_no_such_function");
    }
};

struct WholeTable {
    FAREBOARD_LAZY_FUNCTION(cos)
    FAREBOARD_LAZY_FUNCTION(sin)
    void resolve(LazyLibrary& library) {
        FAREBOARD_LAZY_RESOLVE(cos)
        FAREBOARD_LAZY_RESOLVE(sin)
    }
};

TEST(LazyLibraryTable, AWholeTableLoadsOnceAndWorks) {
    const WholeTable* table = LazyLibrary::load<WholeTable>("libm.so.6", "計算");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->cos(0.0), 1.0);
    EXPECT_EQ(table->sin(0.0), 0.0);
    // The same pointer comes back, so callers share one table and must not delete it.
    EXPECT_EQ(LazyLibrary::load<WholeTable>("libm.so.6", "計算"), table);
}

TEST(LazyLibraryTable, ATableWithAMissingNameIsNoneAndWarnsOnce) {
    // Capturing starts before the first load, since that is the call expected to warn.
    testing::internal::CaptureStderr();
    const HalfTable* first = LazyLibrary::load<HalfTable>("libm.so.6", "計算");
    const HalfTable* second = LazyLibrary::load<HalfTable>("libm.so.6", "計算");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(first, nullptr);
    // The failure is remembered too: the second call gives null again without another warning.
    EXPECT_EQ(second, nullptr);
    const size_t at = err.find("fareboard_no_such_function");
    ASSERT_NE(at, std::string::npos) << err;
    // Searching on from just past the first hit finds any repeat, so the name may appear once in
    // the output of both loads.
    EXPECT_EQ(err.find("fareboard_no_such_function", at + 1), std::string::npos) << err;
}

} // namespace
