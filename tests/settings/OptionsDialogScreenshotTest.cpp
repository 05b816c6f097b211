/*
 * Measures the options dialog page by page: nine views, the seven pages plus pages 1 and 5 with
 * their hidden groups shown, are opened by a mouse click, saved as pictures and checked for
 * clipped captions, overlaps and controls outside the window. visibleControls() picks what is
 * measured and the small helpers above the tests do the measuring. The last two tests build their
 * own window, because a size that changes between pages only shows when one window walks through
 * them.
 */
#include "platform/ui/WidgetHelpers.h"
#include "settings/ui/OptionsDialog.h"
#include "settings/ui/WrapButton.h"
#include "settings/ui/WrapRadioButton.h"

#include "UserInput.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// isVisibleTo() also looks at the parents up to the window, so a control on a page that is not in
// front does not count. An empty size is ruled out because such a control draws nothing.
bool showing(const QWidget* widget, const QWidget* window) {
    return widget->isVisibleTo(window) && !widget->size().isEmpty();
}

// Controls have different parents, so their positions compare only after mapping to the window's
// coordinates.
QRect inWindow(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The controls a person reads or uses, visible on the current page.
QList<QWidget*> visibleControls(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(widget) ||
                             qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QComboBox*>(widget) || widget->inherits("QLineEdit");
        // The inner parts of a combo box, such as its line edit, lie on top of it by design and
        // would be reported as overlaps.
        if (control && showing(widget, window) && !widget->parentWidget()->inherits("QComboBox"))
            controls << widget;
    }
    return controls;
}

QString describe(const QWidget* widget) {
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The room the caption needs at the control's width.
bool captionFits(const QWidget* widget) {
    // Wrapping text is judged by height at the width it really has: a label that needs 30 pixels
    // there fails in a control 24 high. This comes first because a size hint assumes a width of
    // its own.
    if (widget->hasHeightForWidth())
        return widget->heightForWidth(widget->width()) <= widget->height();
    // A push button's size hint asks for padding around the caption that a
    // narrow "..." button does not need; the caption itself must fit.
    if (auto* push = qobject_cast<const QPushButton*>(widget))
        return push->fontMetrics().horizontalAdvance(push->text()) + 6 <= push->width();
    if (qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget))
        return widget->sizeHint().width() <= widget->width() &&
               widget->sizeHint().height() <= widget->height();
    // Combo boxes and line edits get here and pass, as they are not measured for text.
    return true;
}

bool titleFits(const QGroupBox* group) {
    return group->fontMetrics().horizontalAdvance(group->title()) + 8 <= group->width();
}

// A page as the window opens, or with the groups that start hidden shown
// (as the picture-frame and ticket-preview choices show them).
struct PageView {
    int page;
    bool revealed;
    // Names both the test case and its screenshot: page 1 with groups shown gives "Page1Revealed",
    // without them "Page1".
    std::string id() const { return "Page" + std::to_string(page) + (revealed ? "Revealed" : ""); }
};

const QStringList hiddenGroups = {QStringLiteral("Frame6[0]"), QStringLiteral("Frame6[1]"),
                                  QStringLiteral("Frame6[2]"), QStringLiteral("Frame10"),
                                  QStringLiteral("Frame7")};

class OptionPages : public ::testing::TestWithParam<PageView> {
protected:
    void SetUp() override {
        UserInput::showWindow(&window);
        UserInput::click(window.findChild<QAbstractButton*>(
            WidgetHelpers::arrayName("Option1", GetParam().page)));
        if (!GetParam().revealed)
            return;
        // All the groups are switched on whichever page is open. Those on other pages stay out of
        // the checks, because showing() takes hidden parents into account.
        for (const QString& group : hiddenGroups) {
            window.setControlEnabled(group, true);
            window.setControlVisible(group, true);
        }
        // Lets pending layout work finish before anything is measured.
        QCoreApplication::processEvents();
    }
    OptionsDialog window;
};

TEST_P(OptionPages, SavesAScreenshot) {
    const QString file = Screenshots::path(
        QStringLiteral("frmOption_%1.png").arg(QString::fromStdString(GetParam().id())));
    EXPECT_TRUE(window.grab().save(file)) << file.toStdString();
}

TEST_P(OptionPages, EveryCaptionFitsItsControl) {
    for (QWidget* widget : visibleControls(&window))
        EXPECT_TRUE(captionFits(widget)) << describe(widget).toStdString();
    // Group boxes are not among visibleControls(), since they enclose other controls and would
    // count as overlapping them, so their titles are checked here.
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        if (!showing(group, &window))
            continue;
        EXPECT_TRUE(titleFits(group)) << describe(group).toStdString();
    }
}

TEST_P(OptionPages, NoTwoControlsOverlap) {
    const QList<QWidget*> controls = visibleControls(&window);
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->isAncestorOf(controls[j]) || controls[j]->isAncestorOf(controls[i]))
                continue;
            // Controls may touch: one covering x 0 to 9 does not intersect a neighbour that starts
            // at 10.
            EXPECT_FALSE(inWindow(controls[i], &window).intersects(inWindow(controls[j], &window)))
                << describe(controls[i]).toStdString() << " / "
                << describe(controls[j]).toStdString();
        }
    }
}

TEST_P(OptionPages, EveryControlLiesInsideTheWindow) {
    for (QWidget* widget : visibleControls(&window))
        EXPECT_TRUE(window.rect().contains(inWindow(widget, &window)))
            << describe(widget).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    AllSeven, OptionPages,
    ::testing::Values(PageView{0, false}, PageView{1, false}, PageView{1, true}, PageView{2, false},
                      PageView{3, false}, PageView{4, false}, PageView{5, false}, PageView{5, true},
                      PageView{6, false}),
    [](const ::testing::TestParamInfo<PageView>& info) { return info.param.id(); });

// The window keeps one size and "OK" one place whatever page or sound
// group is in front: a window that changes height under the mouse moves
// "OK" away from the pointer that was about to click it.
TEST(OptionWindowSize, TheSameOnEveryPageAndSoundGroup) {
    OptionsDialog window;
    UserInput::showWindow(&window);
    const QWidget* ok = window.findChild<QWidget*>(QStringLiteral("Command4"));
    ASSERT_NE(ok, nullptr);
    const QSize size = window.size();
    const QPoint okAt = inWindow(ok, &window).topLeft();
    // Each state is compared with the measurements taken on opening, not with the previous state,
    // so small shifts cannot add up unnoticed.
    const auto check = [&](const std::string& where) {
        QCoreApplication::processEvents();
        EXPECT_EQ(window.size(), size) << where;
        EXPECT_EQ(inWindow(ok, &window).topLeft(), okAt) << where;
    };
    // Page 4 comes last because the sound group buttons clicked next are on it.
    for (int page : {1, 2, 3, 4, 5, 6, 0, 4}) {
        UserInput::click(
            window.findChild<QAbstractButton*>(WidgetHelpers::arrayName("Option1", page)));
        check("page " + std::to_string(page));
    }
    for (int group : {0, 1}) {
        UserInput::click(
            window.findChild<QAbstractButton*>(WidgetHelpers::arrayName("Option5", group)));
        check("sound group " + std::to_string(group));
    }
    for (const QString& group : hiddenGroups) {
        window.setControlEnabled(group, true);
        window.setControlVisible(group, true);
    }
    for (int page : {1, 5}) {
        UserInput::click(
            window.findChild<QAbstractButton*>(WidgetHelpers::arrayName("Option1", page)));
        check("page " + std::to_string(page) + " with its hidden groups shown");
    }
}

// The sound page's two group buttons have room for their captions on one
// line: a Japanese caption broken in the middle of a word reads badly.
TEST(OptionWindowSize, TheSoundGroupButtonsShowTheirCaptionsOnOneLine) {
    OptionsDialog window;
    UserInput::showWindow(&window);
    UserInput::click(window.findChild<QAbstractButton*>(WidgetHelpers::arrayName("Option1", 4)));
    QCoreApplication::processEvents();
    for (int group : {0, 1}) {
        const auto* button =
            window.findChild<QAbstractButton*>(WidgetHelpers::arrayName("Option5", group));
        ASSERT_NE(button, nullptr);
        const QFontMetrics metrics = button->fontMetrics();
        EXPECT_LE(metrics.horizontalAdvance(button->text()) + 6, button->width())
            << button->text().toStdString();
        // Two lines of text with a frame would reach this limit: with a line spacing of 15 the
        // button must stay below 42 pixels.
        EXPECT_LT(button->height(), 2 * metrics.lineSpacing() + 12)
            << button->text().toStdString() << " takes a single line";
    }
}

} // namespace
