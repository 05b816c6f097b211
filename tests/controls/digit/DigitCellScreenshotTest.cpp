#include "controls/digit/ui/DigitCell.h"
#include "support/Screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

// Makes a picture of a board of forty cells as the fare board sets them up
// (face "M_DegitB", values 0 to 39) so a person can look at the cells; the
// PNG is written beside the test program, never into the sources.
TEST(DigitCellScreenshot, FortyDefaultCellsShowZeroToThirtyNine) {
    QWidget board;
    board.setStyleSheet(QStringLiteral("background: #202020; color: white;"));
    auto* grid = new QGridLayout(&board);
    grid->setSpacing(6);
    for (int i = 0; i < 40; ++i) {
        auto* number = new QLabel(QString::number(i + 1), &board);
        number->setAlignment(Qt::AlignCenter);
        auto* cell = new DigitCell(&board);
        cell->setFaceStyle(1);
        cell->setValue(i);
        grid->addWidget(number, (i / 10) * 2, i % 10);
        grid->addWidget(cell, (i / 10) * 2 + 1, i % 10);
    }
    board.adjustSize();
    const QImage image = board.grab().toImage();
    const QString path = Screenshots::path(QStringLiteral("digit_board.png"));
    ASSERT_TRUE(image.save(path));
    std::cout << "board picture: " << path.toStdString() << '\n';
}
