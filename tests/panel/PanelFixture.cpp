/*
 * Starts the whole program for a test and replaces its outside effects with recorders, then offers
 * helpers that act on its windows as a person would and read back what is drawn. SetUp must run
 * before an accessor such as panel() is used, since the windows exist only from there until
 * TearDown.
 */
#include "PanelFixture.h"

#include "board/core/FareFile.h"
#include "controls/stopname/ui/StopNameSign.h"
#include "platform/core/PropertyBag.h"
#include "settings/ui/PluginPage.h"
#include "sound/core/SpeechEngine.h"
#include "support/CellImage.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

void PanelFixture::SetUp() {
    // Installed before the windows start, so that a box raised during the start is recorded too.
    // The answer is read at each box, so a test can change it midway.
    MessageBox::setHandler([this](const MessageBox::Request& request) {
        boxes.append(request.text);
        requests.push_back(request);
        return answer;
    });
    QFile::copy(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12.hy3"), dir.filePath("12.hy3"));
    QFile::copy(QStringLiteral(FAREBOARD_SAMPLES_DIR "/12tp.csv"), dir.filePath("12tp.csv"));
    AppWindows::Speech speech;
    // speechFactory is looked up at each call, not here, so a test may set it after SetUp and
    // start speech again.
    speech.engineFactory = [this] { return speechFactory ? speechFactory() : nullptr; };
    windows.emplace(std::move(speech));
    windows->start();
    ControlPanel::Hooks hooks;
    hooks.playSound = [this](const QString& file, const QString& suffix, int sync, int) {
        sounds.append(QStringLiteral("%1 %2 %3").arg(file, suffix).arg(sync));
    };
    // Returns without waiting; duringLamp lets a test look at the board in the middle of the lamp
    // test.
    hooks.lampWait = [this](int ms) {
        lampWaits.append(ms);
        if (duringLamp)
            duringLamp();
    };
    hooks.saveSettings = [this] { saved = true; };
    hooks.endProcess = [this] { ended = true; };
    run().setPlaySound(hooks.playSound);
    panel().setHooks(hooks);
    options().setText(QStringLiteral("Text2[0]"), dir.path());
    options().setText(QStringLiteral("Text2[1]"), dir.path());
    options().setText(QStringLiteral("txtSelectSound[0]"), QStringLiteral("route.wav"));
    options().setText(QStringLiteral("txtSelectSound[1]"), QStringLiteral("reset.wav"));
}

void PanelFixture::TearDown() {
    // The windows go first, so a box raised while they close still reaches the recorder.
    windows.reset();
    MessageBox::setHandler({});
}

void PanelFixture::writeRoute(const QString& route, const std::vector<FareRecord>& records) {
    QString error;
    const std::optional<QByteArray> bytes = FareFile::encode(records, &error);
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    ASSERT_TRUE(bytes) << error.toStdString();
    dir.write(route + QStringLiteral(".hy3"), *bytes);
}

void PanelFixture::clickPanelAt(QPoint pos) {
    QWidget* target = panel().childAt(pos);
    ASSERT_NE(target, nullptr) << "nothing at " << pos.x() << "," << pos.y();
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&panel(), pos));
}

void PanelFixture::pressKeys(std::initializer_list<int> keys) {
    for (int key : keys)
        QTest::mouseClick(panel().keypadKey(key), Qt::LeftButton, Qt::NoModifier, QPoint(15, 13));
}

QString PanelFixture::seen(int n) {
    return CellImage::read(board().cell(n));
}

bool PanelFixture::signShows(const QString& name, int tsugiwaMode) {
    StopNameSign& sign = board().stopNameSign();
    PropertyBag bag;
    sign.writeProperties(bag);
    // Settings and size are copied to a second sign first, so that the prefix mode and the name
    // are what the comparison of the drawn strips puts to the test.
    StopNameSign reference;
    reference.readProperties(bag);
    reference.resize(sign.size());
    reference.setPrefixMode(static_cast<qint16>(tsugiwaMode));
    reference.showName(name);
    return reference.strip() == sign.strip();
}

void PanelFixture::openPreviewWith(const QString& pluginFile) {
    options().setChecked(QStringLiteral("chkUseSeiriPrev"), true);
    options().setText(QStringLiteral("txtSeiriPlgDir"), pluginFile);
    // Zero means the plug-in did not load; the helper then returns before the preview is opened.
    ASSERT_NE(windows->pluginPage().loadPlugin(pluginFile), 0);
    QTest::mouseClick(panel().previewToggle(), Qt::LeftButton);
}
