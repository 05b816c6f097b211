#pragma once

#include <QString>

class AppWindows;

// The settings a first start shows the program with (samples/demo.in4):
// the sample sounds on route setting, stop changes and before broadcasts, a
// long stop name that crosses the sign in about six seconds, an LED look
// (black faces, orange-red lit segments, dark unlit ones, amber sign dots),
// the sample ticket plug-in, and English for visitors (each announcement
// said again in English, the stop name in Latin letters in turn). The sign has no "次は" of its
// own: the panel picture's plate beside it already says so; and every cell is left to fares, as a
// number in one of them would be read as a fare. The file is made by the program itself
// (scripts/make-demo-profile), so its bytes are always what this program writes. Paths are relative
// to the samples folder the program is started in.
namespace DemoProfile {

// One pass of the sign moves (Speed div 200) + Speed / 200 px, 64 passes a
// second: 2.5 px a pass, so the sample's longest name (9 cells, 486 px,
// plus the 432 px window) crosses in about 6 s.
constexpr int scrollSpeed = 300;
constexpr int scrollPause = 1000; // ms before the name enters again

// Sets the options and the control panel as the demo has them.
void apply(AppWindows& windows);

// Starts the program without settings, applies the demo and writes the
// settings file `file` as the exit does. False when it cannot be written.
bool write(const QString& file);

} // namespace DemoProfile
