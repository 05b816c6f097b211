#include "BoardOptions.h"

#include "settings/core/OptionDefaults.h"
#include "settings/core/SettingsFile.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"

namespace BoardOptions {

std::optional<Options> read(const QString& path) {
    const SettingsFile file(path);
    if (!file.exists())
        return std::nullopt;
    QByteArray bytes;
    if (file.read(bytes))
        return std::nullopt;
    // The board refuses a file that does not read to its end or holds a
    // check box it cannot show, and then starts from its first options.
    SettingsImage image;
    if (SettingsLayout::read(bytes, image) || image.invalidCheck)
        return std::nullopt;
    return image.options;
}

Options firstStart() {
    Options options = OptionDefaults::design();
    OptionDefaults::applyStartup(options);
    return options;
}

Options orFirstStart(const QString& path) {
    std::optional<Options> options = read(path);
    return options ? *options : firstStart();
}

} // namespace BoardOptions
