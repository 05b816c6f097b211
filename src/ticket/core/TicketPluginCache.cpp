/*
 * Answers each request from one remembered entry when path, time and size all match, and otherwise
 * loads the file and overwrites that entry.
 */
#include "ticket/core/TicketPluginCache.h"

#include "platform/core/OutsideFile.h"

#include <QDateTime>
#include <QFileInfo>

namespace TicketPluginCache {

namespace {

struct Entry {
    QString path;
    QDateTime modified;
    qint64 size = -1;
    std::shared_ptr<const TicketPlugin> plugin;
};

// One plug-in is chosen at a time; the last one read is all that is kept.
Entry g_last;
int g_parses = 0;

} // namespace

std::shared_ptr<const TicketPlugin> plugin(const QString& path) {
    if (!OutsideFile::canName(path))
        return nullptr;
    const QFileInfo info(path);
    if (!info.isFile())
        return nullptr;
    const QString key = info.absoluteFilePath();
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    if (g_last.path == key && g_last.modified == modified && g_last.size == size)
        return g_last.plugin;
    // Counted before loading, so a refused file adds one as well.
    ++g_parses;
    std::optional<TicketPlugin> loaded = TicketPlugin::load(path);
    // Overwriting drops just the cache's own reference: a caller still holding the previous
    // plug-in keeps it alive.
    g_last = Entry{key, modified, size,
                   loaded ? std::make_shared<const TicketPlugin>(std::move(*loaded)) : nullptr};
    return g_last.plugin;
}

int parses() {
    return g_parses;
}

} // namespace TicketPluginCache
