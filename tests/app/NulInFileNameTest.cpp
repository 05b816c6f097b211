// A setting text with a NUL in it names no file: no reader looks it up (the
// system would take the name only up to the NUL, and Qt warns of every such
// lookup) and nothing is found, even where the part before the NUL exists.
#include "board/core/FareFile.h"
#include "panel/ui/PanelPictureFile.h"
#include "sound/core/BroadcastFile.h"
#include "sound/core/ReadingDictionary.h"
#include "sound/ui/SoundChannels.h"
#include "support/CaseName.h"
#include "support/TempDir.h"
#include "ticket/core/TicketPluginCache.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

QStringList& warnings() {
    static QStringList list;
    return list;
}

void catchWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
    warnings().append(text);
}

struct NulCase {
    std::string name;
    QByteArray content; // of the file the text names up to its NUL
    std::function<bool(const QString& path)> finds;
};

void PrintTo(const NulCase& row, std::ostream* out) {
    *out << row.name;
}

class NulInFileName : public ::testing::TestWithParam<NulCase> {};

TEST_P(NulInFileName, IsNotLookedUpAndFindsNothing) {
    TempDir dir;
    const QString before = dir.write(QStringLiteral("file"), GetParam().content);
    const QString text = before + QChar(u'\0') + QStringLiteral("rest");
    warnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler(catchWarning);
    const bool found = GetParam().finds(text);
    qInstallMessageHandler(previous);
    EXPECT_FALSE(found);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join(u'\n').toStdString();
}

QByteArray sample(const char* name) {
    QFile file(QStringLiteral(FAREBOARD_SAMPLES_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

INSTANTIATE_TEST_SUITE_P(
    Readers, NulInFileName,
    ::testing::Values(
        NulCase{"FareFile", sample("12.hy3"),
                [](const QString& path) {
                    RunState state;
                    state.Section = 1;
                    FareTable table;
                    return loadFareFile(path, state, table).loaded();
                }},
        NulCase{"BroadcastFile", sample("12tp.csv"),
                [](const QString& path) {
                    return BroadcastFile::read(path).failure != BroadcastFile::Failure::Missing;
                }},
        NulCase{"PanelPicture", QByteArray("BM"),
                [](const QString& path) { return PanelPictureFile::isPlainFile(path); }},
        NulCase{"TicketPlugin", QByteArray("{}"),
                [](const QString& path) { return TicketPluginCache::plugin(path) != nullptr; }},
        NulCase{"ReadingDictionary", QByteArray("表記,ヒョウキ\n"),
                [](const QString& path) {
                    QStringList problems;
                    return !ReadingDictionary::load(path, &problems).isEmpty() ||
                           !problems.isEmpty();
                }},
        NulCase{"Sound", QByteArray("RIFF"),
                [](const QString& path) {
                    SoundChannels::play(path, QStringLiteral("S1"), 0, 0);
                    return false; // found or not, nothing may be looked up
                }}),
    CaseName());

} // namespace
