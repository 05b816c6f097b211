/*
 * Prints the process's peak memory after the board's first frame, when asked to.
 */
#include "app/ui/FirstFrameReport.h"

#include "app/ui/BoardFirstFrame.h"
#include "platform/core/ProcessMemory.h"

#include <QtGlobal>
#include <cstdio>

namespace FirstFrameReport {

void installIfAsked(BoardFirstFrame& frame) {
    if (!qEnvironmentVariableIsSet("FAREBOARD_REPORT_FIRST_FRAME"))
        return;
    frame.whenShown([] {
        std::printf("painted %ld\n", ProcessMemory::peakRssKiB());
        // Flushed at once, as a piped stdout would hold the line back.
        std::fflush(stdout);
    });
}

} // namespace FirstFrameReport
