#include "ProgramFolder.h"
#include "app/ui/AppSession.h"
#include "board/ui/BoardRun.h"
#include "board/ui/BoardWindow.h"
#include "controls/digit/ui/DigitCell.h"
#include "panel/core/KeypadEntry.h"
#include "panel/ui/ControlPanel.h"
#include "panel/ui/DigitList.h"
#include "panel/ui/EntryFrame.h"
#include "panel/ui/ReversedScrollBar.h"
#include "platform/core/MemoryTuning.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ModalDialog.h"
#include "settings/ui/ColorButton.h"
#include "settings/ui/OptionsDialog.h"
#include "sound/ui/Broadcast.h"
#include "sound/ui/BroadcastControls.h"
#include "sound/ui/EnglishSpeech.h"
#include "sound/ui/HeldWait.h"
#include "sound/ui/SoundChannels.h"
#include "support/OptionsDialogProbe.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <deque>
#include <gtest/gtest.h>
#include <iostream>
#include <limits>
#include <malloc.h>
#include <optional>
#include <random>

namespace {

constexpr int actionCount = 10000;
constexpr int memoryBaselineAction = 1000;
// What is loaded at a given moment (the current utterance, the panel picture,
// the sounds of the chosen options) comes and goes by several MB; the lowest
// figure of a stretch of actions is what stays.
constexpr int memorySampleStretch = 100;
// Applies to the difference between the two lowest figures, so 5119 kB of growth passes and 5120
// kB fails.
constexpr long memoryGrowthLimitKb = 5 * 1024;
// The address sanitizer keeps freed memory in quarantine, so resident memory
// says nothing there; its leak check judges instead.
#ifdef __SANITIZE_ADDRESS__
constexpr bool residentMemoryTells = false;
#else
constexpr bool residentMemoryTells = true;
#endif

// Anonymous resident memory of this process in kB: what it holds itself.
// Pages of mapped files (the dictionary, the fonts) are the kernel's page
// cache, read in as new words and glyphs are first met, and dropped when
// memory is short; counted, they grow with the variety of the actions, not
// with anything the program keeps.
long residentKb() {
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // A file of /proc reports no size, so it is read whole, not to its "end".
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// The same actions on every run, so a failure in CI can be replayed; set
// FAREBOARD_MONKEY_SEED to try others ("random" for a new one each run).
constexpr quint32 defaultSeed = 2559662237u;

// The result must be printed by the caller, since a "random" seed can't be found again otherwise.
quint32 chooseSeed() {
    const QString wanted = qEnvironmentVariable("FAREBOARD_MONKEY_SEED");
    if (wanted == u"random")
        return std::random_device{}();
    bool ok = false;
    // An unset variable reads as an empty string, which fails to convert just like other text or a
    // number beyond 32 bits, and so falls back to the default seed.
    const quint32 seed = wanted.toUInt(&ok);
    return ok ? seed : defaultSeed;
}

// Option buttons whose synchronous choice would hold the thread for a whole
// sound per broadcast; the monkey keeps the broadcast sound asynchronous.
bool heldInRealTime(const QString& name) {
    // The bracket is part of the match, so the whole control array is meant and a name such as
    // Option70 is not.
    return name.startsWith(QLatin1String("Option7["));
}

// Buttons that leave the program (open a folder in the desktop's file
// manager) and so are not the monkey's to press.
bool leavesTheProgram(const QString& name) {
    return name.startsWith(QLatin1String("Command10["));
}

// 10 000 random operator actions on the started program. Every message box
// is answered through the seam (the exit question with No), every dialog is
// filled in at random and confirmed or cancelled; nothing may crash, leave a
// modal window open or let resident memory grow.
class Monkey : public ::testing::Test {
protected:
    using Step = void (Monkey::*)();
    // The weight is relative to the sum over the table, 140 as it stands: weight 30 gives about
    // 2143 of 10000 actions, weight 1 about 71. The name appears in the failure trail and in the
    // final counts.
    struct Action {
        const char* name;
        int weight;
        Step run;
    };

    void SetUp() override;
    void TearDown() override;

    ControlPanel& panel() { return m_session->windows().panel(); }
    OptionsDialog& options() { return m_session->windows().options(); }
    BoardWindow& board() { return m_session->windows().board(); }
    BoardRun& run() { return m_session->windows().run(); }

    // Gives 0 to n - 1. n must be at least 1, because the distribution needs an upper bound no
    // lower than its lower one; callers whose count may be zero have to test it first.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool coin() { return below(2) == 1; }
    // The list must not be empty. The reference points into the list, so it holds only while the
    // list is left unchanged.
    template <class T> const T& pick(const QList<T>& items) {
        return items.at(below(int(items.size())));
    }

    void setUpOptions();
    void collectOptionControls();
    int drive(QDialog& dialog);
    void changeOptions();
    void changeOneOption();
    void fiddle(QDialog& dialog);
    void checkNothingBlocks(int action, const char* name);
    void warmUp();

    void pressKey();
    void clickList();
    void wheelList();
    void resetRoute();
    void enterRoute12();
    void step();
    void stepByKey();
    void displayClear();
    void backlight();
    void lateNight();
    void slider();
    void tapeButton();
    void openOptions();
    void previewToggle();
    void switchEntryFrame();
    void versionBox();
    void closeAnsweredNo();
    void cellSettings();

    static const std::vector<Action>& actions();

    // Declared before the session, so it is made earlier and destroyed later than the program that
    // reads from it.
    ProgramFolder m_folder;
    // Optional so that SetUp can build the session after the seams are in place and TearDown can
    // end it before they are taken away.
    std::optional<AppSession> m_session;
    quint32 m_seed = 0;
    std::mt19937 m_random;
    // The last 20 actions, oldest first, each as its number and name; they are printed when a
    // check fails.
    std::deque<QString> m_recent;
    int m_boxes = 0;
    int m_exitQuestions = 0;
    // Set by the endProcess hook in place of leaving the process, so an unwanted exit shows up as
    // a failed check with its trail of actions.
    bool m_ended = false;
    // The control lists hold object names, not pointers; each use looks the control up again in
    // the options window.
    QStringList m_checkBoxes;
    QStringList m_optionButtons;
    QStringList m_lists;
    QStringList m_colours;
    QStringList m_pickers;
    QStringList m_panelFiles;
    QStringList m_plugins;
};

const std::vector<Monkey::Action>& Monkey::actions() {
    // The position in this table links the weights, the drawn index and the counts. Reordering the
    // entries or changing a weight makes the same seed play a different run.
    static const std::vector<Action> table = {
        {"key", 30, &Monkey::pressKey},
        {"list", 20, &Monkey::clickList},
        {"wheel", 6, &Monkey::wheelList},
        {"reset", 10, &Monkey::resetRoute},
        {"route 12", 4, &Monkey::enterRoute12},
        {"step", 20, &Monkey::step},
        {"step key", 6, &Monkey::stepByKey},
        {"display clear", 5, &Monkey::displayClear},
        {"backlight", 5, &Monkey::backlight},
        {"late night", 4, &Monkey::lateNight},
        {"slider", 8, &Monkey::slider},
        {"tape", 10, &Monkey::tapeButton},
        {"options", 3, &Monkey::openOptions},
        {"preview", 3, &Monkey::previewToggle},
        {"entry frame", 3, &Monkey::switchEntryFrame},
        {"version", 1, &Monkey::versionBox},
        {"close, answered No", 1, &Monkey::closeAnsweredNo},
        {"cell settings", 1, &Monkey::cellSettings},
    };
    return table;
}

void Monkey::SetUp() {
    MemoryTuning::returnLargeBlocksToTheSystem(); // as the program's main() does
    m_seed = chooseSeed();
    m_random.seed(m_seed);
    std::cout << "monkey seed " << m_seed << " (FAREBOARD_MONKEY_SEED=" << m_seed << " replays it)"
              << std::endl;
    RecordProperty("seed", std::to_string(m_seed));

    MessageBox::setHandler([this](const MessageBox::Request& request) {
        ++m_boxes;
        if (request.buttons == MessageBox::Buttons::YesNo) {
            ++m_exitQuestions;
            return MessageBox::Answer::No;
        }
        return request.buttons == MessageBox::Buttons::OkCancel && coin()
                   ? MessageBox::Answer::Cancel
                   : MessageBox::Answer::Ok;
    });
    ModalDialog::setDriver([this](QDialog& dialog) { return drive(dialog); });

    m_session.emplace(m_folder.settingsPath());
    m_session->start();
    ControlPanel::Hooks hooks;
    // The monkey never waits for a sound to end: each plays as it would
    // asynchronously, so thousands of steps take seconds, not hours.
    hooks.playSound = [](const QString& file, const QString& suffix, int, int) {
        SoundChannels::play(file, suffix, 0, 0);
    };
    hooks.lampWait = [](int) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    hooks.endProcess = [this] { m_ended = true; };
    run().setPlaySound(hooks.playSound);
    panel().setHooks(hooks);
    setUpOptions();
    collectOptionControls();
}

void Monkey::TearDown() {
    m_session.reset();
    SoundChannels::stopAll();
    ModalDialog::setDriver({});
    MessageBox::setHandler({});
}

void Monkey::setUpOptions() {
    OptionsDialog& o = options();
    o.setText(QStringLiteral("Text2[0]"), m_folder.path());
    o.setText(QStringLiteral("Text2[1]"), m_folder.path());
    const QString sounds[11] = {
        QStringLiteral("route.wav"),  QStringLiteral("stop.wav"),   QString(),
        QStringLiteral("chime1.wav"), QStringLiteral("chime1.wav"), QStringLiteral("chime2.wav"),
        QStringLiteral("chime3.wav"), QStringLiteral("stop.wav"),   QStringLiteral("chime1.wav"),
        QStringLiteral("melody.mid"), QStringLiteral("chime3.wav")};
    for (int n = 0; n < 11; ++n) {
        if (!sounds[n].isEmpty())
            o.setText(QStringLiteral("txtSelectSound[%1]").arg(n), m_folder.sound(sounds[n]));
    }
    o.setChecked(QStringLiteral("Option7[1]"), true);

    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::darkBlue);
    const QString bmp = m_folder.filePath(QStringLiteral("panel.bmp"));
    picture.save(bmp, "BMP");
    m_panelFiles = {QString(), bmp, m_folder.filePath(QStringLiteral("missing.bmp")),
                    m_folder.write(QStringLiteral("notapicture.bmp"), "just text")};
    const QString plugins = QStringLiteral(FAREBOARD_SAMPLES_DIR "/plugins/");
    m_plugins = {QString(), plugins + QStringLiteral("plain.4SP"),
                 plugins + QStringLiteral("barcode.4SP"),
                 m_folder.filePath(QStringLiteral("missing.4SP"))};
}

void Monkey::collectOptionControls() {
    OptionsDialogProbe(options()).makeEveryPage();
    for (QAbstractButton* button : options().findChildren<QAbstractButton*>()) {
        const QString name = button->objectName();
        if (name.isEmpty() || heldInRealTime(name) || leavesTheProgram(name))
            continue;
        if (qobject_cast<QCheckBox*>(button))
            m_checkBoxes << name;
        else if (qobject_cast<QRadioButton*>(button))
            m_optionButtons << name;
        else if (qobject_cast<ColorButton*>(button))
            m_colours << name;
        else if (name != QLatin1String("Command4"))
            m_pickers << name;
    }
    for (QComboBox* list : options().findChildren<QComboBox*>()) {
        if (!list->objectName().isEmpty())
            m_lists << list->objectName();
    }
    ASSERT_FALSE(m_checkBoxes.isEmpty());
    ASSERT_FALSE(m_optionButtons.isEmpty());
    ASSERT_FALSE(m_lists.isEmpty());
    ASSERT_FALSE(m_colours.isEmpty());
}

// ---- dialogs ------------------------------------------------------------------

int Monkey::drive(QDialog& dialog) {
    // The options window gets its own changes and is finished through its own button, so the
    // program's code for that button runs and leaves the result. Other dialogs get a result chosen
    // here.
    if (&dialog == &options()) {
        changeOptions();
        qobject_cast<QAbstractButton*>(options().control(QStringLiteral("Command4")))->click();
        return dialog.result();
    }
    // A file or folder chooser is cancelled: the monkey does not browse.
    if (qobject_cast<QFileDialog*>(&dialog) || dialog.findChild<QFileDialog*>())
        return QDialog::Rejected;
    fiddle(dialog);
    return coin() ? QDialog::Accepted : QDialog::Rejected;
}

// A few random changes to whatever a dialog offers.
void Monkey::fiddle(QDialog& dialog) {
    for (QComboBox* list : dialog.findChildren<QComboBox*>()) {
        if (list->count() > 0 && coin())
            list->setCurrentIndex(below(list->count()));
    }
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        // Each checkable button has a one in four chance. Plain push buttons are left alone, so
        // how the dialog ends is decided by the coin in drive().
        if (button->isCheckable() && below(4) == 0)
            button->click();
    }
    for (QSpinBox* box : dialog.findChildren<QSpinBox*>()) {
        // The added 1 brings the maximum within reach: for a range of 1 to 40, below(40) gives 0
        // to 39 and the value 1 to 40.
        if (coin())
            box->setValue(box->minimum() + below(box->maximum() - box->minimum() + 1));
    }
    for (QAbstractSlider* slider : dialog.findChildren<QAbstractSlider*>()) {
        if (coin())
            slider->setValue(slider->minimum() + below(slider->maximum() - slider->minimum() + 1));
    }
}

void Monkey::changeOptions() {
    OptionsDialog& o = options();
    // Mostly the operator keeps the data folders; now and then they point
    // somewhere without data.
    const QString folder =
        below(10) == 0 ? m_folder.filePath(QStringLiteral("nowhere")) : m_folder.path();
    o.setText(QStringLiteral("Text2[0]"), folder);
    o.setText(QStringLiteral("Text2[1]"), folder);
    const int changes = 1 + below(6);
    for (int i = 0; i < changes; ++i)
        changeOneOption();
}

void Monkey::changeOneOption() {
    OptionsDialog& o = options();
    switch (below(7)) {
    case 0: {
        const QString name = pick(m_checkBoxes);
        o.setChecked(name, !o.isChecked(name));
        break;
    }
    case 1:
        o.setChecked(pick(m_optionButtons), true);
        break;
    case 2: {
        const QString name = pick(m_lists);
        const int count = int(OptionsDialogProbe(o).listItems(name).size());
        if (count > 0)
            OptionsDialogProbe(o).setListIndex(name, below(count));
        break;
    }
    case 3:
        o.setButtonColor(pick(m_colours), quint32(below(0x1000000)));
        break;
    case 4:
        o.setText(QStringLiteral("txtSelectPanel[%1]").arg(below(3)), pick(m_panelFiles));
        break;
    case 5:
        o.setText(QStringLiteral("txtSeiriPlgDir"), pick(m_plugins));
        break;
    default:
        if (!m_pickers.isEmpty())
            qobject_cast<QAbstractButton*>(o.control(pick(m_pickers)))->click();
        break;
    }
}

// ---- the operator's actions -----------------------------------------------------

void Monkey::pressKey() {
    QTest::mouseClick(panel().keypadKey(below(12)), Qt::LeftButton, Qt::NoModifier, QPoint(15, 13));
}

void Monkey::clickList() {
    const int index = below(8);
    DigitList* list =
        index < 5 ? panel().routeDigitList(index) : panel().sectionDigitList(index - 5);
    QWidget* surface = list->viewport();
    QTest::mouseClick(surface, Qt::LeftButton, Qt::NoModifier,
                      QPoint(3, below(qMax(1, surface->height()))));
    const int keys = below(4);
    for (int i = 0; i < keys; ++i)
        QTest::keyClick(list, coin() ? Qt::Key_Down : Qt::Key_Up);
}

void Monkey::wheelList() {
    const int index = below(8);
    DigitList* list =
        index < 5 ? panel().routeDigitList(index) : panel().sectionDigitList(index - 5);
    const QPointF at(3, 3);
    QWheelEvent wheel(at, list->mapToGlobal(at), QPoint(), QPoint(0, coin() ? 120 : -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list->viewport(), &wheel);
}

void Monkey::resetRoute() {
    QTest::mouseClick(panel().resetButton(below(2)), Qt::LeftButton);
}

// The operator knows the route: "系統" 1 2, perhaps a section, then "リセット".
void Monkey::enterRoute12() {
    std::vector<int> keys = {KeypadEntry::routeKey, 1, 2};
    if (coin())
        keys.insert(keys.end(), {KeypadEntry::sectionKey, below(10)});
    for (int key : keys)
        QTest::mouseClick(panel().keypadKey(key), Qt::LeftButton, Qt::NoModifier, QPoint(15, 13));
    QTest::mouseClick(panel().resetButton(1), Qt::LeftButton);
}

void Monkey::step() {
    QTest::mouseClick(panel().stepButton(below(2)), Qt::LeftButton);
}

void Monkey::stepByKey() {
    const Qt::Key keys[4] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown};
    QTest::keyClick(&panel(), keys[below(4)]);
}

void Monkey::displayClear() {
    QTest::mouseClick(panel().displayClearButton(), Qt::LeftButton);
}

void Monkey::backlight() {
    QTest::mouseClick(panel().backlightButton(below(3)), Qt::LeftButton);
}

void Monkey::lateNight() {
    if (panel().lateNightBox()->isEnabled())
        panel().lateNightBox()->click();
}

void Monkey::slider() {
    ReversedScrollBar* bar = panel().scrollBar(below(2));
    if (!bar->isEnabled())
        return;
    switch (below(3)) {
    case 0:
        bar->triggerAction(QAbstractSlider::SliderAction(1 + below(6)));
        break;
    case 1:
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          QPoint(below(bar->width()), bar->height() / 2));
        break;
    default:
        bar->setValue(bar->minimum() + below(bar->maximum() - bar->minimum() + 1));
        break;
    }
}

void Monkey::tapeButton() {
    BroadcastControls* tape = panel().broadcastControls();
    QPushButton* buttons[4] = {tape->backButton(), tape->nextButton(), tape->stopButton(),
                               tape->adjustButton()};
    // "調整" opens a dialog; it is pressed less often than the tape itself.
    QTest::mouseClick(buttons[below(10) == 0 ? 3 : below(3)], Qt::LeftButton);
}

void Monkey::openOptions() {
    QTest::mouseClick(panel().optionsButton(), Qt::LeftButton);
}

void Monkey::previewToggle() {
    QTest::mouseClick(panel().previewToggle(), Qt::LeftButton, Qt::NoModifier, QPoint(6, 40));
}

void Monkey::switchEntryFrame() {
    QTest::mouseDClick(panel().entryFrame(below(2)), Qt::LeftButton, Qt::NoModifier, QPoint(4, 40));
}

void Monkey::versionBox() {
    QTest::mouseClick(panel().versionButton(), Qt::LeftButton);
}

void Monkey::closeAnsweredNo() {
    // The handler answers the exit question with No, so the panel must still be visible and
    // m_ended still false when the checks follow.
    panel().close();
}

void Monkey::cellSettings() {
    DigitCell& cell = board().cell(1 + below(40));
    QTest::mouseDClick(&cell, Qt::LeftButton, Qt::NoModifier, QPoint(4, 4));
}

// Everything that is made once on first use (the speech engine and its
// dictionary, every kind of dialog, the sounds, the panel pictures) is made
// before the count starts, so that the memory figure sees only what the
// actions themselves keep.
void Monkey::warmUp() {
    // The English voice and its reader, once, as the options may turn
    // English on at any moment.
    const bool english = options().isChecked(QStringLiteral("chkEnglish"));
    options().setChecked(QStringLiteral("chkEnglish"), true);
    enterRoute12();
    Broadcast& broadcast = m_session->windows().broadcast();
    HeldWait::until([&broadcast] { return broadcast.english() && broadcast.english()->allReady(); },
                    30000);
    options().setChecked(QStringLiteral("chkEnglish"), english);
    enterRoute12();
    BroadcastControls* tape = panel().broadcastControls();
    for (int item = 0; item <= m_session->windows().broadcast().count(); ++item) {
        QTest::mouseClick(tape->nextButton(), Qt::LeftButton);
        QTest::qWait(20);
    }
    for (QPushButton* button : {tape->backButton(), tape->stopButton(), tape->adjustButton()})
        QTest::mouseClick(button, Qt::LeftButton);
    for (const QString& picker : m_pickers)
        qobject_cast<QAbstractButton*>(options().control(picker))->click();
    for (int n = 0; n < 3; ++n) {
        options().setText(QStringLiteral("txtSelectPanel[%1]").arg(n), m_panelFiles.at(1));
        QTest::mouseClick(panel().backlightButton(n), Qt::LeftButton);
    }
    openOptions();
    versionBox();
    cellSettings();
    for (int k = 0; k < 2; ++k) {
        displayClear();
        previewToggle();
        lateNight();
    }
    QCoreApplication::processEvents();
}

// ---- checks -------------------------------------------------------------------

void Monkey::checkNothingBlocks(int action, const char* name) {
    // Called only when an assertion fails, since GoogleTest evaluates the streamed message just
    // then; the trail costs nothing on the passing actions.
    const auto where = [&] {
        std::string trail;
        for (const QString& recent : m_recent)
            trail += "\n  " + recent.toStdString();
        return "seed " + std::to_string(m_seed) + ", action " + std::to_string(action) + " (" +
               name + "); recent actions:" + trail;
    };
    ASSERT_EQ(QApplication::activeModalWidget(), nullptr) << where();
    // Only visible dialogs count. The options window stays in existence once made, so a hidden one
    // is normal.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        ASSERT_FALSE(qobject_cast<QDialog*>(window) && window->isVisible())
            << window->objectName().toStdString() << " left open; " << where();
    }
    ASSERT_TRUE(panel().isVisible()) << where();
    ASSERT_FALSE(m_ended) << where();
    const int index = run().state().StopIndex;
    ASSERT_TRUE(index >= 0 && index < FareTable::rowCount) << index << "; " << where();
}

TEST_F(Monkey, TenThousandOperatorActions) {
    std::vector<int> weights;
    for (const Action& action : actions())
        weights.push_back(action.weight);
    std::discrete_distribution<int> choose(weights.begin(), weights.end());
    std::vector<int> counts(actions().size());
    long baselineKb = std::numeric_limits<long>::max();
    long finalKb = std::numeric_limits<long>::max();
    warmUp();
    for (int i = 1; i <= actionCount; ++i) {
        const int chosen = choose(m_random);
        const Action& action = actions()[size_t(chosen)];
        ++counts[size_t(chosen)];
        m_recent.push_back(QStringLiteral("%1 %2").arg(i).arg(QLatin1String(action.name)));
        if (m_recent.size() > 20)
            m_recent.pop_front();
        (this->*action.run)();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        checkNothingBlocks(i, action.name);
        if (HasFatalFailure())
            return;
        if (i >= memoryBaselineAction && i < memoryBaselineAction + memorySampleStretch)
            baselineKb = std::min(baselineKb, residentKb());
        if (i > actionCount - memorySampleStretch)
            finalKb = std::min(finalKb, residentKb());
    }
    std::cout << "message boxes answered: " << m_boxes << ", exit questions: " << m_exitQuestions
              << "\nanonymous resident memory: " << baselineKb << " kB after action "
              << memoryBaselineAction << ", " << finalKb << " kB before action " << actionCount
              << " (lowest of " << memorySampleStretch << " actions each)" << std::endl;
    for (size_t k = 0; k < counts.size(); ++k)
        std::cout << "  " << actions()[k].name << ": " << counts[k] << "\n";
    ASSERT_GT(baselineKb, 0);
    if (residentMemoryTells) {
        EXPECT_LT(finalKb - baselineKb, memoryGrowthLimitKb) << "seed " << m_seed;
    }
}

} // namespace
