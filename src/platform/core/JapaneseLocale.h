#pragma once

#include <QLocale>

// The program speaks Japanese whatever locale it is started under: Qt's own
// dialogs (the file chooser, the colour picker, the calendar, the standard
// buttons) take their words from Qt's Japanese translations and their month
// names, dates and file types from a Japanese locale.
namespace JapaneseLocale {

// Japanese as written in Japan.
QLocale locale();

// Makes it the application's default locale and loads qtbase_ja from Qt's
// translation folder (once a process). False when the translations are
// missing: Qt's texts then stay English, the dates and names Japanese.
bool install();

} // namespace JapaneseLocale
