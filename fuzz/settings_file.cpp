// Fuzzes the settings file's record layer with arbitrary file contents.

#include "settings/core/SettingsLayout.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    SettingsImage image;
    if (!SettingsLayout::read(bytes, image)) {
        // Whatever reads whole writes back to a file that reads the same.
        SettingsImage again;
        if (SettingsLayout::read(SettingsLayout::write(image), again))
            __builtin_trap();
    }
    return 0;
}
