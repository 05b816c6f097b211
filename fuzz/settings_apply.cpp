// Fuzzes the settings file as the program applies it: the options read from
// arbitrary bytes are written into a real options window, whose controls
// check each value and reject what they cannot take.

#include "settings/Options.h"
#include "settings/SettingsError.h"
#include "settings/SettingsLayout.h"
#include "settings/frmOption.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

frmOption& window() {
    static int argc = 1;
    static char name[] = "fuzz_settings_apply";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static Options model;
    static auto options = std::make_unique<frmOption>(model);
    return *options;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    window();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SettingsImage image;
    (void)SettingsLayout::read(bytes, image); // a partial read applies what it has
    frmOption& options = window();
    try {
        options.SetOptionInfo(image.options, frmOption::RestoreHooks{}, image.invalidCheck);
    } catch (const SettingsError&) {
        // Refused with a settings error: what the program reports.
    }
    // Whatever the window took, it takes again as it is.
    const Options taken = options.GetOptionInfo();
    try {
        options.SetOptionInfo(taken, frmOption::RestoreHooks{});
    } catch (const SettingsError&) {
        __builtin_trap();
    }
    return 0;
}
