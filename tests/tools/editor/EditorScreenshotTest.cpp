#include "EditorFixture.h"

#include "FareMakerDialog.h"
#include "PreviewPane.h"
#include "platform/ModalDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace {

// The editor as a new user leaves it after making a route: ten stops, fares
// from the fare maker, the preview on the fourth stop. Each tab is saved as
// a picture in FAREBOARD_SCREENSHOT_DIR, or beside the test program.
using EditorScreenshot = EditorFixture;

TEST_F(EditorScreenshot, NewRouteOnEachTab) {
    typeStops({"駅前", "市役所前", "中央通り", "本町三丁目", "県立病院前", "文化会館", "東小学校",
               "桜ヶ丘団地", "図書館入口", "緑町"});
    ModalDialog::setDriver([](QDialog& dialog) {
        auto& maker = dynamic_cast<FareMakerDialog&>(dialog);
        maker.base().setValue(170);
        maker.step().setValue(20);
        return int(QDialog::Accepted);
    });
    window.makeFares();
    ModalDialog::setDriver({});
    window.generateAnnouncements();
    window.resize(1400, 640);
    window.show();
    const QString folder =
        qEnvironmentVariable("FAREBOARD_SCREENSHOT_DIR", QCoreApplication::applicationDirPath());
    QDir().mkpath(folder);
    const char* names[] = {"editor_stops.png", "editor_fares.png", "editor_announcements.png"};
    for (int tab = 0; tab < 3; ++tab) {
        window.tabs().setCurrentIndex(tab);
        window.preview().showStop(3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QString::fromLatin1(names[tab]))));
    }
    EXPECT_EQ(window.preview().currentStop(), 3);
}

} // namespace
