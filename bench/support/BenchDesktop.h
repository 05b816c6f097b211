#pragma once

// A desktop of the benchmark's own: a private session bus, so a board the
// user runs is never touched and the program under test can claim its
// name, and, where xvfb-run is installed, a virtual X display, so the
// program is measured as it draws to a real display.
namespace BenchDesktop {

// Runs this program again inside that desktop and never returns, unless it
// is already inside it: then it returns at once.
void enter(int argc, char** argv, bool withDisplay);

// Whether this run has an X display of its own.
bool hasDisplay();

} // namespace BenchDesktop
