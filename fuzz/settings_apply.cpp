// Fuzzes the settings file as the program applies it: the options read from
// arbitrary bytes are restored into the options model, which refuses what a
// control could not take, and a real options window then shows the result.

#include "settings/core/OptionDefaults.h"
#include "settings/core/OptionRestore.h"
#include "settings/core/Options.h"
#include "settings/core/SettingsError.h"
#include "settings/core/SettingsLayout.h"
#include "settings/ui/OptionsDialog.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

Options& model() {
    static Options options = OptionDefaults::design();
    return options;
}

OptionsDialog& window() {
    static int argc = 1;
    static char name[] = "fuzz_settings_apply";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static auto options = std::make_unique<OptionsDialog>(model());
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
    Options& options = model();
    options = OptionDefaults::design();
    try {
        OptionRestore::restore(options, image.options, {}, image.invalidCheck);
    } catch (const SettingsError&) {
        // Refused with a settings error: what the program reports.
    }
    window().showModel();
    // Whatever the model took, it takes again as it is.
    const Options taken = options;
    try {
        OptionRestore::restore(options, taken, {});
    } catch (const SettingsError&) {
        __builtin_trap();
    }
    return 0;
}
