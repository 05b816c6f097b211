#pragma once

#include <QStackedWidget>

// Pages one in front of the other, the stack as large as its largest page
// whichever page is in front, so that the window around it keeps one size.
//
// A plain QStackedWidget asks only the page in front whether its height
// depends on its width (wrapped captions): in front of a page without such
// captions it was as tall as its tallest page, in front of one with them
// only as tall as the tallest of those, and the window grew and shrank
// with the page chosen. A window that makes its pages only when they are
// first shown tells the stack the size of them all beforehand.
class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget* parent = nullptr);

    // At least this large, as with pages not made yet in it.
    void setLeastSize(QSize size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height is the tallest page's at the stack's own width, never a
    // function of a width the layout offers.
    bool hasHeightForWidth() const override { return false; }

private:
    QSize m_least;
};
