#include "platform/ui/FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

// Every function of QFontDatabase may be called from any thread: they hold
// the database's lock, which the window thread's first font then waits on.
FontDatabaseWarmUp::FontDatabaseWarmUp() : m_thread([] { QFontDatabase::families(); }) {}

FontDatabaseWarmUp::~FontDatabaseWarmUp() {
    if (m_thread.joinable())
        m_thread.join();
}
