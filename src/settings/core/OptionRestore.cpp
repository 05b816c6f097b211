/*
 * Walks the option field table in order and copies each stored value into the live model by the
 * rule of its encoding. The backlight hook runs in mid-walk and the plug-in hook after it. A throw
 * skips all later fields and hooks.
 */
#include "settings/core/OptionRestore.h"

#include "settings/core/SettingsError.h"

#include <variant>

namespace OptionRestore {

namespace {

using OptionFields::Encoding;

template <class T> T& at(Options& options, const OptionFields::Field& field) {
    return *std::get<T*>(field.ref(options));
}

// field.ref takes a mutable Options, hence the cast; the const result keeps `stored` unwritten.
template <class T> const T& at(const Options& options, const OptionFields::Field& field) {
    return *std::get<T*>(field.ref(const_cast<Options&>(options)));
}

void restoreButton(Options& model, const OptionFields::Field& field, bool selected) {
    bool& flag = at<bool>(model, field);
    // A button already in the wanted state returns here, leaving its partners as they are.
    if (flag == selected)
        return;
    flag = selected;
    if (!selected)
        return;
    for (const OptionFields::Field* partner : OptionFields::partners(field))
        at<bool>(model, *partner) = false;
}

} // namespace

void restoreField(Options& model, const OptionFields::Field& field, const Options& stored) {
    switch (field.encoding) {
    case Encoding::Text:
        at<QString>(model, field) = at<QString>(stored, field);
        break;
    case Encoding::Check:
        at<bool>(model, field) = at<bool>(stored, field);
        break;
    case Encoding::Flag:
        restoreButton(model, field, at<bool>(stored, field));
        break;
    case Encoding::Index: {
        const int index = at<int>(stored, field);
        // -1 means no selection: with 12 entries, -1 to 11 pass and 12 throws before the model
        // changes.
        if (index < -1 || index >= field.entries)
            throw SettingsError::invalidValue(field.controlName(), index);
        at<int>(model, field) = index;
        break;
    }
    case Encoding::Colour:
        at<quint32>(model, field) = at<quint32>(stored, field) & 0xFFFFFF;
        break;
    }
}

void restore(Options& model, const Options& stored, const Hooks& hooks,
             std::optional<SettingsImage::InvalidCheck> invalidCheck) {
    const auto fields = OptionFields::all();
    for (size_t i = 0; i < fields.size(); ++i) {
        const OptionFields::Field& field = fields[i];
        // Matched by address, so the pointer must come from this same table; checked before the
        // field is written.
        if (invalidCheck && invalidCheck->field == &field)
            throw SettingsError::invalidValue(field.controlName(), invalidCheck->value);
        restoreField(model, field, stored);
        // True at the last field of a run of part 2; the size test must come first to keep
        // fields[i + 1] in range.
        const bool endOfPanelPart =
            field.part == 2 && (i + 1 == fields.size() || fields[i + 1].part != 2);
        if (endOfPanelPart && hooks.reapplyBacklight)
            hooks.reapplyBacklight();
    }
    if (hooks.loadPlugin)
        hooks.loadPlugin();
}

} // namespace OptionRestore
