#pragma once

class BoardFirstFrame;

// For start-up measurements: once the board's first complete frame has
// gone to the screen, prints "painted PEAK_RSS_KIB" on the standard output.
// Only when FAREBOARD_REPORT_FIRST_FRAME is set.
namespace FirstFrameReport {

void installIfAsked(BoardFirstFrame& frame);

} // namespace FirstFrameReport
