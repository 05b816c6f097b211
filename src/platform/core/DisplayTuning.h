#pragma once

// On X11, Qt hands window pixels to the server through shared memory by
// default. Before it paints over pixels the server may still be reading, it
// waits for a round trip to the server, and the scrolling stop-name sign
// paints over the same columns 64 times a second: each pass then costs a
// wake of Qt's X thread and of the window thread. The program's windows are
// small, so sending their pixels with the drawing requests costs less than
// that wait. A setting the user made in the environment is kept.
namespace DisplayTuning {

// Call before the application object is made.
void sendPixelsWithoutSharedMemory();

} // namespace DisplayTuning
