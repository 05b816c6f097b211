#include "route/core/UserRoutes.h"

#include "support/ScratchMount.h"
#include "support/TempDir.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList filesUnder(const QString& folder) {
    QStringList files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// The first start copies every sample the board and the editor use, the
// sounds and plug-ins in their folders, and leaves the board's profile out.
TEST(UserRoutes, TheFirstStartCopiesTheSamplesWithTheirFolders) {
    const QString samples = QStringLiteral(FAREBOARD_SAMPLES_DIR);
    TempDir home;
    const QString routes = home.filePath(QStringLiteral("share/fareboard/routes"));
    QString error;
    ASSERT_TRUE(UserRoutes::prepare(routes, samples, &error)) << error.toStdString();
    const QStringList copied = filesUnder(routes);
    EXPECT_TRUE(copied.contains(QStringLiteral("12.hy3")));
    EXPECT_TRUE(copied.contains(QStringLiteral("sounds/route.wav")));
    EXPECT_TRUE(copied.contains(QStringLiteral("plugins/barcode.4SP")));
    EXPECT_FALSE(copied.contains(QStringLiteral("demo.in4")));
    EXPECT_EQ(readAll(QDir(routes).filePath("12tp.csv")), readAll(samples + "/12tp.csv"));
    QStringList expected = filesUnder(samples);
    expected.removeAll(QStringLiteral("demo.in4"));
    EXPECT_EQ(copied, expected);
    EXPECT_TRUE(QFileInfo(routes).isWritable());
    EXPECT_FALSE(QFileInfo::exists(routes + QStringLiteral(".new")));
}

// The user's own folder is theirs: a later start copies nothing over it.
TEST(UserRoutes, AnExistingFolderIsLeftAsItIs) {
    TempDir home;
    const QString routes = home.filePath(QStringLiteral("routes"));
    ASSERT_TRUE(QDir().mkpath(routes));
    home.write(QStringLiteral("routes/12.hy3"), "mine");
    ASSERT_TRUE(UserRoutes::prepare(routes, QStringLiteral(FAREBOARD_SAMPLES_DIR), nullptr));
    EXPECT_EQ(readAll(QDir(routes).filePath("12.hy3")), QByteArray("mine"));
    EXPECT_EQ(filesUnder(routes), QStringList{QStringLiteral("12.hy3")});
}

// A folder that cannot be made is said so, and nothing is left half made.
TEST(UserRoutes, AFolderThatCannotBeMadeIsRefusedWithItsName) {
    TempDir home;
    const QString blocker = home.write(QStringLiteral("share"), "a file, not a folder");
    const QString routes = blocker + QStringLiteral("/fareboard/routes");
    QString error;
    EXPECT_FALSE(UserRoutes::prepare(routes, QStringLiteral(FAREBOARD_SAMPLES_DIR), &error));
    EXPECT_EQ(error, QStringLiteral("フォルダー %1 を作れません。").arg(routes));
    EXPECT_EQ(readAll(blocker), QByteArray("a file, not a folder"));
}

// A data folder seen read-only: the folder cannot be made, and says so.
TEST(UserRoutes, AReadOnlyDataFolderIsRefused) {
    TempDir home;
    ScratchMount readOnly(ScratchMount::ReadOnlyView{home.path()});
    if (!readOnly.ok())
        GTEST_SKIP() << "no read-only folder: " << readOnly.failure().toStdString();
    const QString routes = readOnly.filePath(QStringLiteral("routes"));
    QString error;
    EXPECT_FALSE(UserRoutes::prepare(routes, QStringLiteral(FAREBOARD_SAMPLES_DIR), &error));
    EXPECT_EQ(error, QStringLiteral("フォルダー %1 を作れません。").arg(routes));
    EXPECT_TRUE(QDir(home.path()).isEmpty());
}

TEST(UserRoutes, TheFolderIsUnderTheUsersDataFolder) {
    EXPECT_TRUE(UserRoutes::folder().endsWith(QStringLiteral("/fareboard/routes")));
    EXPECT_FALSE(UserRoutes::folder().startsWith(QStringLiteral("/usr")));
}

} // namespace
