/*
 * Turns a set of options into comparable text lines by visiting each listed field through its
 * typed pointer.
 */
#include "DescribedOptions.h"

#include "settings/core/OptionFields.h"

#include <type_traits>
#include <variant>

QStringList describedOptions(const Options& options) {
    QStringList lines;
    // The field pointers are not const, so they are taken into a copy.
    Options copy = options;
    for (const OptionFields::Field& field : OptionFields::all()) {
        const QString value = std::visit(
            [](auto* v) -> QString {
                using T = std::remove_pointer_t<decltype(v)>;
                // Numbers print in decimal, and a bool as 0 or 1.
                if constexpr (std::is_same_v<T, QString>)
                    return *v;
                else
                    return QString::number(*v);
            },
            field.ref(copy));
        lines << field.designName() + QLatin1Char('=') + value;
    }
    return lines;
}
