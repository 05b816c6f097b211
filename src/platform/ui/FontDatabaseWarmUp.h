#pragma once

#include <thread>

// Qt's own list of the installed fonts, which the first font the window
// thread asks for would make there (about 10 million instructions: every
// font's family, style and file registered), made on a thread of its own
// while the settings are locked, the bus is claimed and the board is built.
// The window thread waits for it, if it is not done, at its first font.
// Started once the application object exists (the list belongs to its
// platform); joined by the destructor, before the application goes.
class FontDatabaseWarmUp {
public:
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

private:
    std::thread m_thread;
};
