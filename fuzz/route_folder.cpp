// Fuzzes the route editor's open → save → reopen of a route folder: a fare
// file, a broadcast file and a readings.csv (three parts of the input, see
// fuzzParts; an empty part is a missing file). What the editor saves must
// read back as what it showed, and the board must take it without a word;
// a save may only be refused with a reason.

#include "FuzzInput.h"
#include "RouteDocument.h"

#include <QFile>
#include <cstddef>
#include <cstdint>

namespace {

bool put(const QString& folder, const QString& name, const QByteArray& bytes) {
    if (bytes.isEmpty())
        return true;
    QFile file(QDir(folder).filePath(name));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QList<QByteArray> parts = fuzzParts(data, size, 3);
    const QString from = freshFuzzFolder(QStringLiteral("from"));
    const QString to = freshFuzzFolder(QStringLiteral("to"));
    const QString route = QStringLiteral("12");
    if (from.isEmpty() || to.isEmpty() || !put(from, QStringLiteral("12.hy3"), parts[0]) ||
        !put(from, QStringLiteral("12tp.csv"), parts[1]) ||
        !put(from, QStringLiteral("readings.csv"), parts[2]))
        return 0;

    RouteDocument shown;
    shown.open(from, route);
    QString error;
    if (!shown.save(to, route, &error)) {
        if (error.isEmpty())
            __builtin_trap(); // refused without a reason
        return 0;
    }
    if (shown.isModified())
        __builtin_trap();

    RouteDocument reopened;
    const RouteDocument::OpenResult result = reopened.open(to, route);
    if (!result.fareMessage.isEmpty() || !result.broadcastMessage.isEmpty() ||
        !result.readingProblems.isEmpty())
        __builtin_trap(); // the board or the editor finds fault with what was saved
    if (!(reopened.state().data == shown.state().data) ||
        reopened.state().readings != shown.state().readings)
        __builtin_trap(); // what was saved is not what was shown
    return 0;
}
