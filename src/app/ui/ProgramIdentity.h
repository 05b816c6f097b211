#pragma once

#include <QString>

// What the window system, the task bar and the message boxes call the
// program, and the Japanese texts of Qt's own dialogs.
namespace ProgramIdentity {

// The program's name: the title of its message boxes and the name of its
// desktop entry; its windows carry only their own captions.
inline QString displayName() {
    return QStringLiteral("ミルボア");
}

// Names the application (settings folder and window class "fareboard",
// the message boxes' title, desktop entry, version) and loads Qt's Japanese
// translations, so the file chooser, the colour picker, the calendar and the
// standard buttons speak the program's language whatever the locale. Returns
// whether the translations were found.
bool apply(const QString& version);

// Makes Japanese the default locale and loads qtbase_ja from Qt's
// translation folder (JapaneseLocale::install); false when the file is
// missing (the texts then stay Qt's English ones).
bool loadQtTranslations();

} // namespace ProgramIdentity
