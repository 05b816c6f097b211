#pragma once

#include <QStringList>

class CommandLineTool;

// hy3tool import-gtfs: a route of a GTFS-JP feed into a route folder, or
// the feed's routes listed when no route is named.
int importGtfs(const CommandLineTool& tool, const QStringList& args);
