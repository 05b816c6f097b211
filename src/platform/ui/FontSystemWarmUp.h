#pragma once

#include <thread>

// The first text the program draws starts the font system, which reads its
// configuration and the cache of every installed font. Started at the top
// of main, that work is done on a thread of its own while the application
// object connects to the display (mostly waiting for the server); the
// window thread then finds it done. Finished (joined) by finish() or at
// the latest by the destructor.
class FontSystemWarmUp {
public:
    FontSystemWarmUp();
    ~FontSystemWarmUp();
    FontSystemWarmUp(const FontSystemWarmUp&) = delete;
    FontSystemWarmUp& operator=(const FontSystemWarmUp&) = delete;

    // Waits for it; call before the first text is laid out.
    void finish();

private:
    std::thread m_thread;
};
