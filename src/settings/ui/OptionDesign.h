#pragma once

#include <QSize>
#include <QString>

class QGroupBox;
class QWidget;

// The design of the options window: every control with its name, caption,
// items and first state, arranged in the page selector, the seven pages and
// the "OK" button. Behaviour is wired by the window itself, which finds the
// controls by these names ("Check3[0]" for element 0 of the array Check3).
//
// A page's controls can be made apart from the rest, when the page is first
// shown: the window of a session that never looks at a page holds none of
// its controls.
namespace OptionDesign {

// The page selector's buttons Option1[0] .. Option1[6], one for each page.
constexpr int pageCount = 7;

// The selector, the pages still empty (their frames Frame1[n] only) and the
// "OK" button, with the window's layout.
void buildFrame(QWidget* window);
// Fills the empty page `index` of a window made by buildFrame with its
// controls, their lists filled and their first state set.
void buildPage(QWidget* window, int index);
// Page `index`'s frame, built or not.
QGroupBox* page(QWidget* window, int index);
// The whole window, every page built.
void build(QWidget* window);

// The size the page stack of `window` (its font and palette) takes with
// every page built: the window keeps it whichever pages it has made.
QSize pagesSize(const QWidget* window);

} // namespace OptionDesign
