#include "EditorFixture.h"

#include "BoardOptions.h"
#include "FareMakerDialog.h"
#include "PreviewPane.h"
#include "platform/ui/ModalDialog.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

namespace {

// The editor as a new user leaves it after making a route: ten stops, fares
// from the fare maker, the preview on the fourth stop, with board options
// that pick the stop-change sound by column 41 and show column 42 in cell 40.
// Each tab is saved as a picture in FAREBOARD_SCREENSHOT_DIR, or beside the
// test program.
using EditorScreenshot = EditorFixture;

TEST_F(EditorScreenshot, NewRouteOnEachTab) {
    SettingsImage settings;
    // The board's own first options, as its settings file holds them after
    // the first exit, with the two columns chosen.
    settings.options = BoardOptions::firstStart();
    settings.options.sounds.step.always = false;
    settings.options.sounds.step.chosenByColumn = true;
    settings.options.sounds.step.column = 40;
    settings.options.sounds.step.columnSounds = {QStringLiteral("chime.wav"), QString(), QString()};
    settings.options.infoDigits.dataColumn = {true, 39};
    settings.options.infoDigits.column = 41;
    window.useBoardSettings(
        dir.write(QStringLiteral("fareboard.in4"), SettingsLayout::write(settings)));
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
    doc.insertReading(0);
    QAbstractItemModel& readings = *window.readingsView().model();
    readings.setData(readings.index(0, 0), QStringLiteral("桜ヶ丘団地"), Qt::EditRole);
    readings.setData(readings.index(0, 1), QStringLiteral("さくらがおかだんち"), Qt::EditRole);
    window.resize(1400, 640);
    window.show();
    const QString folder =
        qEnvironmentVariable("FAREBOARD_SCREENSHOT_DIR", QCoreApplication::applicationDirPath());
    QDir().mkpath(folder);
    const char* names[] = {"editor_stops.png", "editor_fares.png", "editor_announcements.png",
                           "editor_readings.png"};
    for (int tab = 0; tab < 4; ++tab) {
        window.tabs().setCurrentIndex(tab);
        window.preview().showStop(3);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(QDir(folder).filePath(QString::fromLatin1(names[tab]))));
    }
    EXPECT_EQ(window.preview().currentStop(), 3);
}

} // namespace
