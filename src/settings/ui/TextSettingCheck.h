#pragma once

#include <QString>

class QWidget;

// Keeps a text the settings file could not hold out of the options: the
// operator is told which setting and which character, or that it is too
// long, and nothing is taken.
namespace TextSettingCheck {

// The setting a text control of the options window holds, as its page
// names it ("運賃データ(*.hy3)のあるフォルダー").
QString caption(const QString& controlName);

// True when `text` can be kept for control `controlName`; otherwise shows
// the refusal over `owner` and returns false.
bool accept(QWidget* owner, const QString& controlName, const QString& text);

} // namespace TextSettingCheck
