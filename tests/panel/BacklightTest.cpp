/*
 * Clicks the panel's backlight buttons in a running program and checks the resulting pixels, both
 * in the board's picture and in a ticket label's colour. The Backlight fixture stores the button
 * colours in the options, and a test may name a user picture there before it clicks; failures are
 * read from the message boxes the base fixture records. The load-error and message tests skip the
 * buttons and call the picture reader and the error texts directly.
 */
#include "PanelFixture.h"
#include "board/ui/PanelPicture.h"
#include "controls/digit/ui/DigitCell.h"
#include "panel/core/BacklightError.h"
#include "panel/ui/PanelPictureFile.h"
#include "platform/ui/ModalDialog.h"
#include "support/CaseName.h"
#include "support/OptionsDialogProbe.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

class Backlight : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        // Button colours hold red in the lowest byte, the reverse of QRgb: 0x0000FF set here is
        // read back from the label as 0xFF0000.
        options().setButtonColor(QStringLiteral("Command5[1]"), 0x0000FF); // ON1 red
        options().setButtonColor(QStringLiteral("Command5[2]"), 0xFF0000); // ON2 blue
        board().ticketLabel(1).show();
    }

    // ON1 from a user panel file.
    void useUserPanelForOn1(const QString& file) {
        options().setChecked(QStringLiteral("Option3[1]"), true);
        options().setChecked(QStringLiteral("Option3[2]"), true);
        // The field's index is the mode number, so this file belongs to click(1).
        options().setText(QStringLiteral("txtSelectPanel[1]"), file);
    }

    QRgb boardPixel(QPoint at) { return board().grab().toImage().pixel(at); }

    // The colour a person sees in label 1's caption: its most opaque ink.
    QRgb labelInk() {
        const QImage image = board().ticketLabel(1).grab().toImage();
        // Starting at alpha 0, the first pixel with any opacity replaces this value; after that
        // only a strictly more opaque one does. A fully transparent grab would return 0, which
        // reads as black.
        QRgb ink = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) > qAlpha(ink))
                    ink = image.pixel(x, y);
            }
        }
        // Dropping the alpha byte lets callers compare with plain values such as 0xFF0000.
        return ink & 0xFFFFFF;
    }

    void click(int mode) { QTest::mouseClick(panel().backlightButton(mode), Qt::LeftButton); }
};

TEST_F(Backlight, BuiltInPanelsChangeOnlyTheLabelColour) {
    click(1);
    EXPECT_EQ(board().panelPicture(), PanelPicture::builtIn());
    EXPECT_EQ(labelInk(), 0xFF0000u);
    click(2);
    EXPECT_EQ(board().panelPicture(), PanelPicture::builtIn());
    EXPECT_EQ(labelInk(), 0x0000FFu);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Backlight, MissingUserPanelKeepsThePictureWithoutAMessage) {
    QImage green(621, 330, QImage::Format_RGB32);
    green.fill(Qt::green);
    // A picture put on the board beforehand shows that a missing file leaves the current picture
    // alone rather than bringing back the built-in one.
    board().setPanelPicture(green);
    useUserPanelForOn1(dir.filePath(QStringLiteral("absent.bmp")));
    click(1);
    EXPECT_EQ(board().panelPicture(), green);
    EXPECT_EQ(labelInk(), 0xFF0000u);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(Backlight, TextFileNamedBmpGives481AndTheColourStillChanges) {
    useUserPanelForOn1(dir.write(QStringLiteral("panel.bmp"), "not a picture\r\n"));
    click(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QStringLiteral("エラー"));
    EXPECT_EQ(requests[0].icon, MessageBox::Icon::Critical);
    EXPECT_TRUE(
        requests[0].text.startsWith(QStringLiteral("エラーです。\r\n\r\nエラーコード：481")));
    EXPECT_TRUE(requests[0].text.endsWith(
        QStringLiteral("指定した画像の内容が不正です。この部分では扱えません。")));
    EXPECT_EQ(board().panelPicture(), PanelPicture::builtIn());
    EXPECT_EQ(labelInk(), 0xFF0000u);
}

TEST_F(Backlight, APictureOverTheCapIsNotReadAndTheBoxNamesFileAndCap) {
    QImage red(621, 330, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("huge.bmp"));
    ASSERT_TRUE(red.save(path, "BMP"));
    QFile file(path);
    // The bytes are added behind a complete BMP, so its size, one byte past the cap, is the only
    // thing that can get it refused.
    ASSERT_TRUE(file.resize(PanelPictureFile::maxFileBytes + 1)); // sparse: costs no disk
    useUserPanelForOn1(path);
    click(1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(
        requests[0].text.startsWith(QStringLiteral("エラーです。\r\n\r\nエラーコード：481")));
    EXPECT_TRUE(requests[0].text.contains(path)) << requests[0].text.toStdString();
    EXPECT_TRUE(requests[0].text.contains(QStringLiteral("32 MB")));
    EXPECT_EQ(board().panelPicture(), PanelPicture::builtIn());
    EXPECT_EQ(labelInk(), 0xFF0000u);

    // The same picture within the cap is shown.
    ASSERT_TRUE(file.resize(PanelPictureFile::maxFileBytes));
    // Only requests is emptied; boxes still holds the first text, so the check below uses
    // requests. Going through mode 0 makes the second click(1) a change of mode. The file is now
    // exactly maxFileBytes long, so the limit itself must be accepted.
    requests.clear();
    click(0);
    click(1);
    EXPECT_TRUE(requests.empty());
    EXPECT_EQ(board().panelPicture().pixel(10, 10), qRgb(255, 0, 0));
}

struct PanelSizeCase {
    std::string name;
    QSize size;
    const char* format;
    QRgb expectedAtCorner; // bottom right pixel of the board
};

// Backlight already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class UserPanelSize : public Backlight, public ::testing::WithParamInterface<PanelSizeCase> {};

TEST_P(UserPanelSize, DrawnFromTheTopLeftAtItsOwnSize) {
    QImage picture(GetParam().size, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    const QString file = dir.filePath(QStringLiteral("user.") + GetParam().format);
    ASSERT_TRUE(picture.save(file, GetParam().format));
    useUserPanelForOn1(file);
    click(1);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_NEAR(QColor(boardPixel(QPoint(5, 5))).red(), 200, 4); // JPEG is lossy
    // The point (615, 325) lies inside the 621 x 330 board but beyond a 300 x 200 picture, so the
    // small case must show the grey 192 there. With a tolerance of 4, red alone barely separates
    // 200 from 192, as both accept 196; green, 0 against 192, settles it.
    EXPECT_NEAR(qRed(boardPixel(QPoint(615, 325))), qRed(GetParam().expectedAtCorner), 4);
    EXPECT_NEAR(qGreen(boardPixel(QPoint(615, 325))), qGreen(GetParam().expectedAtCorner), 4);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, UserPanelSize,
    ::testing::Values(PanelSizeCase{"LargerBmpIsCut", {800, 400}, "bmp", qRgb(200, 0, 0)},
                      PanelSizeCase{
                          "SmallerJpegLeavesGrey", {300, 200}, "jpg", qRgb(192, 192, 192)},
                      PanelSizeCase{"ExactBmp", {621, 330}, "bmp", qRgb(200, 0, 0)}),
    CaseName());

// Qt writes no GIF, so this one is a hand-made 1 x 1 red picture.
TEST_F(Backlight, GifPanelsAreRead) {
    static const char bytes[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                                ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;";
    // The data contains zero bytes, so its length is taken from the array and not from a string
    // scan; the 1 removed is the literal's terminating zero.
    const QByteArray gif(bytes, sizeof(bytes) - 1);
    useUserPanelForOn1(dir.write(QStringLiteral("dot.gif"), gif));
    click(1);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(board().panelPicture().size(), QSize(1, 1));
    EXPECT_EQ(boardPixel(QPoint(0, 0)) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(boardPixel(QPoint(5, 5)) & 0xFFFFFF, 0xC0C0C0u);
}

TEST_F(Backlight, PanelChoiceShowsThePerModeFrames) {
    options().setChecked(QStringLiteral("Option3[1]"), true);
    for (int k = 0; k < 3; ++k) {
        EXPECT_TRUE(
            OptionsDialogProbe(options()).isControlVisible(QStringLiteral("Frame6[%1]").arg(k)));
        EXPECT_TRUE(
            OptionsDialogProbe(options()).isControlEnabled(QStringLiteral("Frame6[%1]").arg(k)));
    }
    // Filled in while the frames are showing, to prove that hiding them with Option3[0] keeps the
    // file name.
    options().setText(QStringLiteral("txtSelectPanel[2]"), QStringLiteral("kept.bmp"));
    options().setChecked(QStringLiteral("Option3[0]"), true);
    EXPECT_FALSE(OptionsDialogProbe(options()).isControlVisible(QStringLiteral("Frame6[0]")));
    EXPECT_FALSE(OptionsDialogProbe(options()).isControlEnabled(QStringLiteral("Frame6[2]")));
    EXPECT_EQ(OptionsDialogProbe(options()).panelFile(2), QStringLiteral("kept.bmp"));
}

TEST_F(Backlight, CancelledPictureDialogLeavesTheField) {
    options().setChecked(QStringLiteral("Option3[1]"), true);
    options().setText(QStringLiteral("txtSelectPanel[0]"), QStringLiteral("old.bmp"));
    QString title;
    // The driver stands in for a person at the dialog: it notes the title, which proves the dialog
    // was opened, and returns 0, QDialog's rejected result.
    ModalDialog::setDriver([&](QDialog& dialog) {
        title = dialog.windowTitle();
        return 0;
    });
    qobject_cast<QPushButton*>(options().control(QStringLiteral("Command6[0]")))->click();
    // The driver holds a reference to the local title, so it must be gone before this test
    // returns.
    ModalDialog::setDriver({});
    EXPECT_EQ(title, QStringLiteral("パネル画像の選択"));
    EXPECT_EQ(OptionsDialogProbe(options()).panelFile(0), QStringLiteral("old.bmp"));
}

struct LoadCase {
    std::string name;
    // A function and not a string, because the parameters are built before any test has its
    // scratch folder.
    std::function<QString(const TempDir&)> path;
    int error;
};

class PictureLoadErrors : public ::testing::TestWithParam<LoadCase> {
protected:
    TempDir dir;
};

TEST_P(PictureLoadErrors, MapToTheirNumbers) {
    EXPECT_EQ(PanelPictureFile::load(GetParam().path(dir)).error, GetParam().error);
    EXPECT_FALSE(BacklightError::message(GetParam().error).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, PictureLoadErrors,
    ::testing::Values(
        LoadCase{"MissingFile", [](const TempDir& d) { return d.filePath("none.bmp"); }, 53},
        LoadCase{"MissingFolder", [](const TempDir& d) { return d.filePath("no/where.bmp"); }, 76},
        LoadCase{"Folder", [](const TempDir& d) { return d.path(); }, 75},
        LoadCase{"PngIsNotAPanel",
                 [](const TempDir& d) {
                     // The file is a valid picture named .bmp but written as PNG, so 481 must come
                     // from its content and not its suffix.
                     QImage png(4, 4, QImage::Format_RGB32);
                     png.fill(Qt::red);
                     png.save(d.filePath("p.bmp"), "PNG");
                     return d.filePath("p.bmp");
                 },
                 481},
        LoadCase{"TruncatedGif", [](const TempDir& d) { return d.write("cut.gif", "GIF89a\x10"); },
                 481}),
    CaseName());

TEST(BacklightMessage, GroupsShareTheirTexts) {
    // Cuts the text at the first ideographic space (U+3000) so that messages with different
    // numbers can be compared. If there is none, indexOf gives -1 and mid returns the whole text.
    const auto explanation = [](int number) {
        const QString text = BacklightError::message(number);
        return text.mid(text.indexOf(QChar(0x3000)));
    };
    EXPECT_EQ(explanation(57), explanation(68));
    EXPECT_EQ(explanation(53), explanation(76));
    EXPECT_TRUE(BacklightError::message(7).endsWith(QStringLiteral("frmCtl.Option4_Click()")));
    EXPECT_EQ(BacklightError::message(5), QStringLiteral("エラーです。\r\n\r\nエラーコード：5"));
}

} // namespace
