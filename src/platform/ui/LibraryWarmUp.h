#pragma once

#include <thread>

// Libraries the first frame would otherwise open on the window thread,
// opened on a thread of its own while the windows are built:
// - every image-format plugin: the first picture read (the style's frame of
//   the control panel's groups) asks each plugin whether it knows the data;
// - the CP932 converter module, which the sign's first layout and the
//   settings file need.
// Started once the application object exists, so the plugins are looked
// for where the window thread looks for them. Joined by the destructor.
class LibraryWarmUp {
public:
    LibraryWarmUp();
    ~LibraryWarmUp();
    LibraryWarmUp(const LibraryWarmUp&) = delete;
    LibraryWarmUp& operator=(const LibraryWarmUp&) = delete;

private:
    std::thread m_thread;
};
