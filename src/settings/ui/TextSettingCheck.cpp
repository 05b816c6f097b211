/*
 * Checks a text before it is taken as an option and names the setting in each refusal. Three tests
 * run in turn, for characters, for encoded length and for another existing spelling; the first
 * that fails shows its message and ends the check. The table supplies the wording the operator
 * sees for a control.
 */
#include "settings/ui/TextSettingCheck.h"

#include "platform/ui/MessageBox.h"
#include "settings/core/SettingsText.h"

namespace TextSettingCheck {

namespace {

struct Caption {
    const char* control;
    const char16_t* caption;
};

// Every text of the options that goes into the settings file.
constexpr Caption captions[] = {
    {"Text2[0]", u"運賃データ(*.hy3)のあるフォルダー"},
    {"Text2[1]", u"放送用データ(*****Tp.csv)のあるフォルダー"},
    {"txtSelectPanel[0]", u"バックライトOFF時の画像"},
    {"txtSelectPanel[1]", u"ON1の画像"},
    {"txtSelectPanel[2]", u"ON2の画像"},
    {"txtSelectSound[0]", u"系統設定時のサウンド"},
    {"txtSelectSound[1]", u"リセット時のサウンド"},
    {"txtSelectSound[7]", u"送り・戻し時のサウンド（常に鳴らすサウンド）"},
    {"txtSelectSound[8]", u"送り・戻し時のサウンド（「1」の場合）"},
    {"txtSelectSound[9]", u"送り・戻し時のサウンド（「2」の場合）"},
    {"txtSelectSound[10]", u"送り・戻し時のサウンド（「3」の場合）"},
    {"txtSelectSound[3]", u"放送前のサウンド（常に鳴らすサウンド）"},
    {"txtSelectSound[4]", u"放送前のサウンド（「1」の場合）"},
    {"txtSelectSound[5]", u"放送前のサウンド（「2」の場合）"},
    {"txtSelectSound[6]", u"放送前のサウンド（「3」の場合）"},
    {"txtSeiriPlgDir", u"整理券プラグイン"},
    {"Label10", u"固定する日付"},
};

} // namespace

// The whole table is searched by name, so the order of its rows is free. A control without a row
// comes back under its own name: "Label10" gives "固定する日付", an unlisted "Text9" stays "Text9".
QString caption(const QString& controlName) {
    for (const Caption& row : captions) {
        if (controlName == QLatin1String(row.control))
            return QString::fromUtf16(row.caption);
    }
    return controlName;
}

bool accept(QWidget* owner, const QString& controlName, const QString& text) {
    const QString character = SettingsText::unkeptCharacter(text);
    if (!character.isEmpty()) {
        MessageBox::show(owner, SettingsText::refusal(caption(controlName), character));
        return false;
    }
    // Cut to fit, the text would name another file or folder.
    const qsizetype bytes = SettingsText::encode(text).value_or(QByteArray()).size();
    // The limit counts encoded bytes, not characters, and a text of exactly maxBytes passes.
    if (bytes > SettingsText::maxBytes) {
        MessageBox::show(owner, SettingsText::tooLongRefusal(caption(controlName), bytes));
        return false;
    }
    const QString twin = SettingsText::otherExistingSpelling(text);
    if (!twin.isEmpty()) {
        MessageBox::show(owner, SettingsText::twinRefusal(caption(controlName), text, twin));
        return false;
    }
    return true;
}

} // namespace TextSettingCheck
