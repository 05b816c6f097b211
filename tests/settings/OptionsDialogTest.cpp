/*
 * Checks the behaviour of the options dialog: start values, which box enables which control, the
 * pickers, the colours and the way out. Tests act by mouse through the fixture or by writing
 * states straight to the window, then read the result from the window, its model or
 * OptionsDialogProbe. A click that opens a modal dialog needs a driver set beforehand, which fills
 * in the dialog and returns its result. Tables of cases drive the parameterised suites, whose name
 * functions turn control names into valid test names.
 */
#include "OptionsDialogFixture.h"
#include "controls/digit/ui/DigitCell.h"
#include "platform/ui/ModalDialog.h"
#include "platform/ui/Units.h"
#include "platform/ui/WidgetHelpers.h"
#include "support/FixedClock.h"
#include "support/OptionsDialogProbe.h"
#include "support/TempDir.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

using WidgetHelpers::arrayName;

namespace {

QString name(const char* array, int index) {
    return arrayName(array, index);
}

// ---- pages ------------------------------------------------------------------

TEST_F(OptionWindow, OpensOnPageZeroWithTheStopChangeSoundsInFront) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("オプション"));
    EXPECT_EQ(OptionsDialogProbe(window).currentPage(), 0);
    EXPECT_TRUE(window.isChecked(name("Option1", 0)));
    EXPECT_EQ(OptionsDialogProbe(window).currentSoundGroup(), 1);
    EXPECT_TRUE(window.isChecked(name("Option5", 1)));
}

class PageSelector : public OptionWindow, public ::testing::WithParamInterface<int> {};

// Another page is opened first so that the click under test really has to change something: page 0
// is reached from page 1, and page 6 from page 0, as (6 + 1) % 7 is 0. The loop then proves that
// the other six selector buttons are released.
TEST_P(PageSelector, ItsButtonBringsItsPageToTheFrontAndStaysPressed) {
    const int page = GetParam();
    openPage((page + 1) % 7);
    openPage(page);
    EXPECT_EQ(OptionsDialogProbe(window).currentPage(), page);
    EXPECT_TRUE(window.control(name("Frame1", page))->isVisible());
    for (int other = 0; other < 7; ++other)
        EXPECT_EQ(window.isChecked(name("Option1", other)), other == page) << other;
}

// The stop request's chime file and the chroma key's colour and unlit list
// take input exactly while their boxes are ticked.
TEST_F(OptionWindow, TheStopRequestPageEnablesWhatItsBoxesTurnOn) {
    openPage(6);
    EXPECT_TRUE(window.control(QStringLiteral("txtStopChime"))->isEnabled());
    // The box starts ticked, so the test first turns it off. setChecked() is enough in place of a
    // click, because writing a state runs the same handler, and the model must have followed by
    // the time the call returns.
    window.setChecked(QStringLiteral("chkStopChime"), false);
    EXPECT_FALSE(window.control(QStringLiteral("txtStopChime"))->isEnabled());
    EXPECT_FALSE(window.control(QStringLiteral("cmdStopChime"))->isEnabled());
    EXPECT_FALSE(window.model().stopRequest.chime);
    EXPECT_FALSE(window.control(QStringLiteral("cmdChromaKey"))->isEnabled());
    window.setChecked(QStringLiteral("chkChromaKey"), true);
    EXPECT_TRUE(window.control(QStringLiteral("cmdChromaKey"))->isEnabled());
    EXPECT_TRUE(window.control(QStringLiteral("cboUnlitSegments"))->isEnabled());
    EXPECT_TRUE(window.model().chromaKey.on);
    EXPECT_EQ(window.model().chromaKey.unlitSegments, 0);
}

INSTANTIATE_TEST_SUITE_P(AllSeven, PageSelector, ::testing::Range(0, 7),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Page" + std::to_string(info.param);
                         });

// Group 1 is in front at the start, so choosing group 0 first makes both clicks cause a real swap.
// Frame2[n] holds the controls of group n, and isVisible() is true only for what is really on
// screen.
TEST_F(OptionWindow, SoundGroupButtonsSwapTheTwoGroups) {
    openPage(4);
    click(name("Option5", 0));
    EXPECT_EQ(OptionsDialogProbe(window).currentSoundGroup(), 0);
    EXPECT_TRUE(window.control(name("Frame2", 0))->isVisible());
    EXPECT_FALSE(window.control(name("Frame2", 1))->isVisible());
    click(name("Option5", 1));
    EXPECT_EQ(OptionsDialogProbe(window).currentSoundGroup(), 1);
    EXPECT_TRUE(window.control(name("Frame2", 1))->isVisible());
}

// "OK" hides the window without destroying it, so showing the same object again must bring back
// page 4 and group 0 rather than the opening state of page 0 and group 1.
TEST_F(OptionWindow, PageAndSoundGroupSurviveHidingTheWindow) {
    openPage(4);
    click(name("Option5", 0));
    click(QStringLiteral("Command4"));
    ASSERT_FALSE(window.isVisible());
    window.show();
    EXPECT_EQ(OptionsDialogProbe(window).currentPage(), 4);
    EXPECT_EQ(OptionsDialogProbe(window).currentSoundGroup(), 0);
}

// ---- lists --------------------------------------------------------------------

struct ListCase {
    const char* name;
    // The number of entries, which is also the highest number offered, since the lists count from
    // 1.
    int count;
};

class NumberList : public OptionWindow, public ::testing::WithParamInterface<ListCase> {};

// Entry n stands at index n - 1: in a list of 150, index 149 holds "150", and the starting index 0
// means the number 1. The size is asserted first because the loop indexes the list up to the
// expected count.
TEST_P(NumberList, OffersOneToItsCountAndStartsAtOne) {
    const QStringList items =
        OptionsDialogProbe(window).listItems(QString::fromLatin1(GetParam().name));
    ASSERT_EQ(items.size(), GetParam().count);
    for (int n = 1; n <= GetParam().count; ++n)
        ASSERT_EQ(items[n - 1], QString::number(n));
    EXPECT_EQ(OptionsDialogProbe(window).listIndex(QString::fromLatin1(GetParam().name)), 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, NumberList,
                         ::testing::Values(ListCase{"Combo4[0]", 40}, ListCase{"Combo4[1]", 40},
                                           ListCase{"Combo4[2]", 40}, ListCase{"Combo4[3]", 40},
                                           ListCase{"Combo4[4]", 150}, ListCase{"Combo1", 150}),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                             // Test names may not contain brackets, so "Combo4[0]" becomes
                             // "Combo40". The results must differ from each other, or the suite
                             // cannot be registered.
                             QString id = QString::fromLatin1(info.param.name);
                             id.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
                             return id.toStdString();
                         });

TEST_F(OptionWindow, SchemeListHoldsExactlyTheTwelveSchemesWithTheDefaultSelected) {
    const QStringList items = OptionsDialogProbe(window).listItems(QStringLiteral("Combo2"));
    ASSERT_EQ(items.size(), 12);
    EXPECT_EQ(items[0], QStringLiteral("1,2,3... 40 （既定の表示）"));
    EXPECT_EQ(items[1], QStringLiteral("0,1,2... 39"));
    EXPECT_EQ(items[11], QStringLiteral("(無地)、2,3... 40"));
    EXPECT_EQ(OptionsDialogProbe(window).listIndex(QStringLiteral("Combo2")), 0);
}

// The texts are compared as whole lists, so order counts as well as wording. An index of -1 is
// Qt's value for a combo box with no current entry, which differs from the number lists, where the
// first entry is selected.
TEST_F(OptionWindow, StopNameListsStartWithNothingSelected) {
    EXPECT_EQ(OptionsDialogProbe(window).listItems(QStringLiteral("Combo3")),
              (QStringList{QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
                           QStringLiteral("漢字はゴシック、それ以外は明朝"),
                           QStringLiteral("漢字は明朝、それ以外はゴシック"),
                           QStringLiteral("英数字はゴシック、それ以外は明朝")}));
    EXPECT_EQ(OptionsDialogProbe(window).listItems(QStringLiteral("Combo6")),
              (QStringList{QStringLiteral("「次は」表示なし"),
                           QStringLiteral("「次は」を表示（「は」が小さい）"),
                           QStringLiteral("「次は」を表示（同じ大きさ）")}));
    EXPECT_EQ(
        OptionsDialogProbe(window).listItems(QStringLiteral("Combo5")),
        (QStringList{QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"),
                     QStringLiteral("すべて明朝体"), QStringLiteral("「は」だけゴシック体")}));
    for (const char* list : {"Combo3", "Combo5", "Combo6"})
        EXPECT_EQ(OptionsDialogProbe(window).listIndex(QString::fromLatin1(list)), -1) << list;
}

// The clock has to be fixed before the window is built, because the date is filled in at the
// start. The fixture creates its window as a member, before a test body runs, so this test makes
// its own. With the clock at the last second of 2024 the text must be 2024/12/31.
TEST(OptionWindowDate, FixedDateStartsAsTodayInSlashForm) {
    const FixedClock clock(FixedClock::lastSecondOf2024());
    OptionsDialog window;
    EXPECT_EQ(OptionsDialogProbe(window).fixedDate(), QStringLiteral("2024/12/31"));
}

// ---- design defaults ----------------------------------------------------------

struct StateCase {
    const char* name;
    // Read only for buttons. For frames and lists, such as Frame3 or Combo4[0], the value in the
    // table has no effect.
    bool checked;
    bool enabled;
    bool visible;
};

class DesignState : public OptionWindow, public ::testing::WithParamInterface<StateCase> {};

TEST_P(DesignState, MatchesTheWindowDesign) {
    const QString control = QString::fromLatin1(GetParam().name);
    if (qobject_cast<QAbstractButton*>(window.control(control))) {
        EXPECT_EQ(window.isChecked(control), GetParam().checked);
    }
    // Visible here means the control's own state, not whether it can be seen: Check1 lies on page
    // 1 and is expected to be visible although page 0 is in front.
    EXPECT_EQ(OptionsDialogProbe(window).isControlEnabled(control), GetParam().enabled);
    EXPECT_EQ(OptionsDialogProbe(window).isControlVisible(control), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, DesignState,
    ::testing::Values(
        StateCase{"Check1", true, true, true}, StateCase{"Frame3", false, true, true},
        StateCase{"Check2", false, true, true}, StateCase{"Option3[0]", true, true, true},
        StateCase{"Option3[1]", false, true, true}, StateCase{"Frame6[0]", false, false, false},
        StateCase{"Frame6[2]", false, false, false}, StateCase{"Option3[7]", true, false, true},
        StateCase{"Option3[3]", true, false, true}, StateCase{"Option3[4]", true, false, true},
        StateCase{"Option3[6]", false, false, true}, StateCase{"Check3[0]", false, true, true},
        StateCase{"Check3[4]", false, false, true}, StateCase{"Combo4[0]", false, false, true},
        StateCase{"Combo4[4]", false, false, true}, StateCase{"Check4", false, true, true},
        StateCase{"Check5", false, true, true}, StateCase{"Option6[0]", false, true, true},
        StateCase{"Option6[1]", true, true, true}, StateCase{"Option7[0]", true, true, true},
        StateCase{"Option7[1]", false, true, true}, StateCase{"Option2[0]", true, true, true},
        StateCase{"Option2[1]", false, true, true}, StateCase{"Option2[2]", true, true, true},
        StateCase{"Option2[3]", false, true, true}, StateCase{"chkUseSeiriPrev", false, true, true},
        StateCase{"Frame10", false, false, false}, StateCase{"Frame7", false, false, false},
        StateCase{"Option4[0]", true, false, true}, StateCase{"Option4[2]", false, false, true}),
    [](const ::testing::TestParamInfo<StateCase>& info) {
        // Brackets are not allowed in test names, so "Option3[7]" becomes "Option3_7".
        QString id = QString::fromLatin1(info.param.name);
        id.replace(QLatin1Char('['), QLatin1Char('_')).remove(QLatin1Char(']'));
        return id.toStdString();
    });

struct ColorCase {
    const char* name;
    // The page that holds the button; it is brought to the front before the button is pictured.
    int page;
    quint32 color;
};

class DesignColor : public OptionWindow, public ::testing::WithParamInterface<ColorCase> {};

// Checks the colour twice: the value the window keeps, and the pixel drawn at the middle of the
// button. That pixel must match exactly, so the middle of the face has to stay free of text and
// shading. Red is in the lowest byte: 0x72D2F8 is red F8, green D2, blue 72.
TEST_P(DesignColor, ButtonShowsItsDesignColour) {
    const QString button = QString::fromLatin1(GetParam().name);
    openPage(GetParam().page);
    EXPECT_EQ(OptionsDialogProbe(window).buttonColor(button), GetParam().color);
    const QImage face = picture(button);
    EXPECT_EQ(Units::fromQColor(face.pixelColor(face.rect().center())), GetParam().color);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, DesignColor,
    ::testing::Values(ColorCase{"Command5[0]", 1, 0x008000}, ColorCase{"Command5[1]", 1, 0x00C000},
                      ColorCase{"Command5[2]", 1, 0xC0FFC0}, ColorCase{"Command8[0]", 2, 0x808080},
                      ColorCase{"Command8[1]", 2, 0x969696}, ColorCase{"Command8[2]", 2, 0x72D2F8},
                      ColorCase{"Command9[0]", 3, 0x808080}, ColorCase{"Command9[1]", 3, 0x00FFFF},
                      ColorCase{"Command9[2]", 3, 0x00FFFF}),
    [](const ::testing::TestParamInfo<ColorCase>& info) {
        QString id = QString::fromLatin1(info.param.name);
        id.replace(QLatin1Char('['), QLatin1Char('_')).remove(QLatin1Char(']'));
        return id.toStdString();
    });

// ---- enabling -------------------------------------------------------------------

TEST_F(OptionWindow, TicketNumberGroupIsUsableExactlyWhileCheck1IsChecked) {
    openPage(1);
    click(QStringLiteral("Check1"));
    EXPECT_FALSE(window.isChecked(QStringLiteral("Check1")));
    EXPECT_FALSE(OptionsDialogProbe(window).isControlEnabled(QStringLiteral("Frame3")));
    EXPECT_FALSE(OptionsDialogProbe(window).isControlEnabled(QStringLiteral("Combo2")));
    EXPECT_FALSE(OptionsDialogProbe(window).isControlEnabled(name("Command5", 2)));
    click(QStringLiteral("Check1"));
    EXPECT_TRUE(OptionsDialogProbe(window).isControlEnabled(QStringLiteral("Frame3")));
    EXPECT_TRUE(OptionsDialogProbe(window).isControlEnabled(QStringLiteral("Check2")));
}

struct EnablingCase {
    int check;
    // The controls that box `check` turns on. Anything else in allLists must stay disabled.
    QStringList lists;
};

class InfoDigitEnabling : public OptionWindow, public ::testing::WithParamInterface<EnablingCase> {
protected:
    // Check3[4] is a check box, not a list, but it belongs here because Check3[0] enables it
    // together with Combo4[0].
    const QStringList allLists = {name("Combo4", 0), name("Combo4", 1), name("Combo4", 2),
                                  name("Combo4", 3), name("Combo4", 4), name("Check3", 4)};
};

// The whole of allLists is compared each time, so a box that enables too much fails as well as one
// that enables too little. Box 3, for example, must enable Combo4[3] and Combo4[4] and leave the
// other four disabled. A second click clears the box and must disable them all again.
TEST_P(InfoDigitEnabling, ACheckBoxEnablesOnlyItsOwnListsWhileChecked) {
    openPage(2);
    click(name("Check3", GetParam().check));
    for (const QString& list : allLists)
        EXPECT_EQ(OptionsDialogProbe(window).isControlEnabled(list),
                  GetParam().lists.contains(list))
            << list.toStdString();
    click(name("Check3", GetParam().check));
    for (const QString& list : allLists)
        EXPECT_FALSE(OptionsDialogProbe(window).isControlEnabled(list)) << list.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Checks, InfoDigitEnabling,
                         ::testing::Values(EnablingCase{0, {name("Combo4", 0), name("Check3", 4)}},
                                           EnablingCase{1, {name("Combo4", 1)}},
                                           EnablingCase{2, {name("Combo4", 2)}},
                                           EnablingCase{3, {name("Combo4", 3), name("Combo4", 4)}}),
                         [](const ::testing::TestParamInfo<EnablingCase>& info) {
                             return "Check3_" + std::to_string(info.param.check);
                         });

// Check3[4] depends on Check3[0], so the same click is tried before and after that box is ticked.
// Ticking it must not enable Combo4[1], and clearing it must not disable Combo4[0], which belongs
// to Check3[0].
TEST_F(OptionWindow, CountingFromZeroIsUsableOnlyWithTheStopPositionAndEnablesNothing) {
    openPage(2);
    click(name("Check3", 4));
    EXPECT_FALSE(window.isChecked(name("Check3", 4))); // disabled: the click does nothing
    click(name("Check3", 0));
    click(name("Check3", 4));
    EXPECT_TRUE(window.isChecked(name("Check3", 4)));
    EXPECT_TRUE(OptionsDialogProbe(window).isControlEnabled(name("Combo4", 0)));
    EXPECT_FALSE(OptionsDialogProbe(window).isControlEnabled(name("Combo4", 1)));
    click(name("Check3", 4));
    EXPECT_TRUE(OptionsDialogProbe(window).isControlEnabled(name("Combo4", 0)));
}

// No mouse is used here: stored options are written with setChecked(), and the dependent controls
// and the front page must follow as they do after a click. Selecting Option3[1] also clears
// Option3[0], yet the handler registered for Option3[1] must run exactly once.
TEST_F(OptionWindow, WritingAStateRunsTheSameHandlerAsAClick) {
    window.setChecked(name("Check3", 3), true);
    EXPECT_TRUE(OptionsDialogProbe(window).isControlEnabled(name("Combo4", 3)));
    EXPECT_TRUE(OptionsDialogProbe(window).isControlEnabled(name("Combo4", 4)));
    window.setChecked(QStringLiteral("Check1"), false);
    EXPECT_FALSE(OptionsDialogProbe(window).isControlEnabled(QStringLiteral("Frame3")));
    window.setChecked(name("Option1", 3), true);
    EXPECT_EQ(OptionsDialogProbe(window).currentPage(), 3);
    int clicks = 0;
    window.onClick(name("Option3", 1), [&] { ++clicks; });
    window.setChecked(name("Option3", 1), true);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(window.isChecked(name("Option3", 0)));
}

// Qt refuses to uncheck the selected button of an exclusive group, so a plain setChecked(false) on
// the button would leave it selected. Here the write must succeed and leave the group with no
// selection, and the later clicks must still clear one another.
TEST_F(OptionWindow, AStoredStateMayClearEveryOptionOfAGroup) {
    window.setChecked(name("Option3", 0), false);
    EXPECT_FALSE(window.isChecked(name("Option3", 0)));
    EXPECT_FALSE(window.isChecked(name("Option3", 1)));
    openPage(1);
    click(name("Option3", 1));
    EXPECT_TRUE(window.isChecked(name("Option3", 1)));
    click(name("Option3", 0));
    EXPECT_FALSE(window.isChecked(name("Option3", 1))); // still exclusive afterwards
}

// ---- pickers --------------------------------------------------------------------

class FolderPicker : public OptionWindow, public ::testing::WithParamInterface<int> {};

// Button Command3[n] fills Text2[n], where 0 is the fare folder and 1 the broadcast folder. The
// first driver picks /tmp and accepts. The second only rejects, so the text still being /tmp shows
// that a cancelled dialog writes nothing.
TEST_P(FolderPicker, TheChosenFolderReplacesTheTextAndCancellingKeepsIt) {
    const int n = GetParam();
    openPage(0);
    QString prompt;
    ModalDialog::setDriver([&](QDialog& dialog) {
        // The cast is to a reference, so a dialog of another type throws and fails the test rather
        // than being answered by mistake.
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        prompt = files.windowTitle();
        files.selectFile(QStringLiteral("/tmp"));
        return int(QDialog::Accepted);
    });
    click(name("Command3", n));
    EXPECT_EQ(prompt, QStringLiteral("フォルダーを選択してください"));
    EXPECT_EQ(n == 0 ? OptionsDialogProbe(window).fareFolder()
                     : OptionsDialogProbe(window).broadcastFolder(),
              QStringLiteral("/tmp"));
    ModalDialog::setDriver([](QDialog&) { return int(QDialog::Rejected); });
    click(name("Command3", n));
    EXPECT_EQ(window.text(name("Text2", n)), QStringLiteral("/tmp"));
}

INSTANTIATE_TEST_SUITE_P(BothFolders, FolderPicker, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "Text2_" + std::to_string(info.param);
                         });

class SoundPicker : public OptionWindow, public ::testing::WithParamInterface<int> {};

TEST_P(SoundPicker, TheChosenFileReplacesTheTextAndCancellingKeepsIt) {
    const int n = GetParam();
    openPage(4);
    // The buttons for sounds 3 to 6 are in group 0, which is hidden at the start, so that group
    // has to be brought to the front before they can be clicked. The other sounds are in group 1,
    // already in front.
    if (n >= 3 && n <= 6)
        click(name("Option5", 0));
    QString title;
    QStringList filters;
    // Each sound gets a path of its own, such as /tmp/sound7.wav for 7.
    const QString file = QStringLiteral("/tmp/sound%1.wav").arg(n);
    ModalDialog::setDriver([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        filters = files.nameFilters();
        files.selectFile(file);
        return int(QDialog::Accepted);
    });
    click(name("cmdSelectSound", n));
    EXPECT_EQ(title, QStringLiteral("サウンドの選択"));
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Waveサウンド(*.wav)"),
                                    QStringLiteral("MIDIサウンド(*.mid)")}));
    EXPECT_EQ(OptionsDialogProbe(window).soundFile(n), file);
    ModalDialog::setDriver([](QDialog&) { return int(QDialog::Rejected); });
    click(name("cmdSelectSound", n));
    EXPECT_EQ(OptionsDialogProbe(window).soundFile(n), file);
}

// Number 2 is left out, so the numbers run 0, 1 and then 3 to 10.
INSTANTIATE_TEST_SUITE_P(EverySound, SoundPicker, ::testing::Values(0, 1, 3, 4, 5, 6, 7, 8, 9, 10),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "txtSelectSound_" + std::to_string(info.param);
                         });

// Receives what the window asks the desktop to open.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    // QDesktopServices calls the handler by its name, "open", so this has to be a slot of a class
    // with Q_OBJECT. That is also why the .moc file is included further down.
    void open(const QUrl& url) { opened << url; }
};

TEST_F(OptionWindow, OpeningAFolderHandsItsTextToTheDesktopAsAFileUrl) {
    TempDir dir;
    // The name mixes Japanese text, spaces and a semicolon, which would break if the path were
    // split or passed through a shell. It must come back unchanged from the URL.
    const QString odd = dir.filePath(QStringLiteral("運賃 データ; rm -rf x"));
    ASSERT_TRUE(QDir().mkdir(odd));
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    openPage(0);
    window.setText(name("Text2", 1), odd);
    click(name("Command10", 1));
    click(name("Command10", 0)); // empty: opens nothing
    // The handler is removed before the assertions, since a failing ASSERT leaves the test at once
    // and would otherwise keep a pointer to the destroyed catcher registered.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), odd);
}

// Only an existing folder is opened; $DIR is a scratch folder holding the
// folder "sub" and the file "route.hy3".
struct FolderCase {
    const char* name;
    // Written into the folder field after $DIR has been replaced.
    const char* text;
    const char* opened; // nullptr: nothing is opened
};

class OpenFolderTable : public OptionWindow, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(OpenFolderTable, OpensOnlyExistingFolders) {
    TempDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    dir.write(QStringLiteral("route.hy3"), QByteArray("x"));
    // The scratch folder's path is known only at run time, so the table uses $DIR and both the
    // input and the expected path are expanded here. "$DIR\sub\" is expected back as "$DIR/sub/":
    // the separators are turned round and the last one is kept.
    const auto expand = [&dir](const char* text) {
        return QString::fromUtf8(text).replace(QStringLiteral("$DIR"), dir.path());
    };
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "open");
    openPage(0);
    window.setText(name("Text2", 0), expand(GetParam().text));
    click(name("Command10", 0));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // For a file, a missing folder or a blank text, the click must reach the desktop with nothing
    // at all.
    if (!GetParam().opened) {
        EXPECT_TRUE(catcher.opened.isEmpty());
        return;
    }
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toLocalFile(), expand(GetParam().opened));
}

INSTANTIATE_TEST_SUITE_P(Texts, OpenFolderTable,
                         ::testing::Values(FolderCase{"Folder", "$DIR/sub", "$DIR/sub"},
                                           FolderCase{"FolderWithBackslashes", "$DIR\\sub\\",
                                                      "$DIR/sub/"},
                                           FolderCase{"File", "$DIR/route.hy3", nullptr},
                                           FolderCase{"Missing", "$DIR/none", nullptr},
                                           FolderCase{"Blank", " ", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- colours --------------------------------------------------------------------

class ColorChoice : public OptionWindow {
protected:
    // The operator picks `chosen` in the colour dialog and confirms or cancels.
    void answer(quint32 chosen, bool confirm) {
        // The driver runs later, when a click opens the dialog, so `chosen` and `confirm` are
        // captured by value. The offered colour is read before the new one is set, as it would be
        // lost afterwards.
        ModalDialog::setDriver([=, this](QDialog& dialog) {
            auto& colors = dynamic_cast<QColorDialog&>(dialog);
            offered = Units::fromQColor(colors.currentColor());
            customSlot5 = Units::fromQColor(QColorDialog::customColor(5));
            colors.setCurrentColor(Units::toQColor(chosen));
            return int(confirm ? QDialog::Accepted : QDialog::Rejected);
        });
    }
    quint32 previewPixel(QPoint at) {
        return Units::fromQColor(picture(QStringLiteral("M_Degit1")).pixelColor(at));
    }
    // Counts exact matches only, so the blended pixels at the edges of a shape are left out.
    int previewPixelsOf(quint32 color) {
        const QImage image = picture(QStringLiteral("M_Degit1"));
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += Units::fromQColor(image.pixelColor(x, y)) == color;
        return count;
    }
    // The colour the dialog showed on opening. It stays 0 if no dialog was opened.
    quint32 offered = 0;
    quint32 customSlot5 = 0;
};

// The dialog must open on the button's present colour, and the neighbouring button must keep its
// own. The confirm hook must not run, since choosing a colour is not yet confirming the options.
TEST_F(ColorChoice, AChosenTicketNumberColourChangesOnlyItsButton) {
    int applied = 0;
    window.setConfirmHook([&] { ++applied; });
    openPage(1);
    answer(0x00123456, true);
    click(name("Command5", 1));
    EXPECT_EQ(offered, 0x00C000u);
    EXPECT_EQ(OptionsDialogProbe(window).buttonColor(name("Command5", 1)), 0x00123456u);
    const QImage face = picture(name("Command5", 1));
    EXPECT_EQ(Units::fromQColor(face.pixelColor(face.rect().center())), 0x00123456u);
    EXPECT_EQ(OptionsDialogProbe(window).buttonColor(name("Command5", 0)), 0x008000u);
    EXPECT_EQ(applied, 0);
}

// The driver sets the new colour before it rejects, so the window has to go by the dialog's result
// and not by its current colour.
TEST_F(ColorChoice, ACancelledColourDialogChangesNothing) {
    openPage(3);
    answer(0x00123456, false);
    click(name("Command9", 0));
    EXPECT_EQ(OptionsDialogProbe(window).buttonColor(name("Command9", 0)), 0x808080u);
}

// Qt keeps the custom colours of QColorDialog in one static table, so the window's own colours
// have to be in it by the time the dialog opens. The driver reads slot 5 at that moment. Element
// 66 of the window's table must come through the dialog unchanged.
TEST_F(ColorChoice, TheDialogWorksOnTheWindowsCustomColours) {
    CustomColorTable::setColor(window.customColors(), 5, 0x00ABCDEF);
    window.customColors()[66] = 0x77;
    openPage(3);
    answer(0x00FF0000, true);
    click(name("Command9", 1));
    EXPECT_EQ(customSlot5, 0x00ABCDEFu);
    EXPECT_EQ(window.customColors()[66], 0x77);
}

// The corner pixel shows the background, while segments are found by counting pixels of their
// colour. Blue, red and green are used so that no two parts can be mistaken for each other. More
// than 20 pixels is a low bar that does not depend on the exact shape of the digits.
TEST_F(ColorChoice, DigitColoursChangeThePreviewAtOnce) {
    openPage(2);
    EXPECT_EQ(previewPixel(QPoint(0, 0)), 0x808080u);
    answer(0x00FF0000, true); // blue background
    click(name("Command8", 0));
    EXPECT_EQ(previewPixel(QPoint(0, 0)), 0x00FF0000u);
    answer(0x000000FF, true); // red lit segments
    click(name("Command8", 2));
    EXPECT_GT(previewPixelsOf(0x000000FF), 20);
    answer(0x0000FF00, true); // green unlit segments: the blank leading position
    click(name("Command8", 1));
    EXPECT_GT(previewPixelsOf(0x0000FF00), 20);
    EXPECT_EQ(OptionsDialogProbe(window).buttonColor(name("Command8", 1)), 0x0000FF00u);
}

TEST_F(ColorChoice, ACancelledDigitColourLeavesThePreview) {
    openPage(2);
    answer(0x00FF0000, false);
    click(name("Command8", 0));
    EXPECT_EQ(previewPixel(QPoint(0, 0)), 0x808080u);
}

// ---- leaving --------------------------------------------------------------------

TEST_F(OptionWindow, OkAppliesTheOptionsOnceAndHidesTheWindow) {
    int applied = 0;
    bool visibleWhileApplying = false;
    window.setConfirmHook([&] {
        ++applied;
        visibleWhileApplying = window.isVisible();
    });
    click(QStringLiteral("Command4"));
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(visibleWhileApplying);
    EXPECT_FALSE(window.isVisible());
}

// reject() is what the Escape key calls in a dialog, and close() is what a title bar button would
// cause. Both must leave the window open, and the flags must not offer a close button or system
// menu.
TEST_F(OptionWindow, OkIsTheOnlyWayOut) {
    window.reject();
    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowSystemMenuHint);
}

} // namespace

#include "OptionsDialogTest.moc"

// ---- option button groups -------------------------------------------------------

struct PartnerCase {
    // The button to select, and the one in the same group that has to give way to it.
    const char* selected;
    const char* partner;
};

class OptionPartners : public OptionWindow, public ::testing::WithParamInterface<PartnerCase> {};

// Selecting an option button clears the one selected before it in its group,
// whether the operator clicks it or a stored state selects it.
TEST_P(OptionPartners, SelectingOneClearsItsPartner) {
    const QString selected = QString::fromLatin1(GetParam().selected);
    const QString partner = QString::fromLatin1(GetParam().partner);
    window.setChecked(partner, true);
    window.setChecked(selected, true);
    EXPECT_TRUE(window.isChecked(selected));
    EXPECT_FALSE(window.isChecked(partner));
    window.setChecked(partner, true);
    EXPECT_FALSE(window.isChecked(selected));
}

// One array can hold several groups: Option2[0] and Option2[1] form one pair, Option2[2] and
// Option2[3] another, and so each pair has its own case.
INSTANTIATE_TEST_SUITE_P(
    Groups, OptionPartners,
    ::testing::Values(
        PartnerCase{"Option2[1]", "Option2[0]"}, PartnerCase{"Option2[3]", "Option2[2]"},
        PartnerCase{"Option6[0]", "Option6[1]"}, PartnerCase{"Option7[1]", "Option7[0]"},
        PartnerCase{"Option4[2]", "Option4[0]"}, PartnerCase{"Option3[1]", "Option3[0]"}),
    [](const ::testing::TestParamInfo<PartnerCase>& info) {
        // Only the selected button goes into the test name, as in "Option2_1", so it may appear in
        // that role just once in the table.
        QString id = QString::fromLatin1(info.param.selected);
        id.replace(QLatin1Char('['), QLatin1Char('_')).remove(QLatin1Char(']'));
        return id.toStdString();
    });
