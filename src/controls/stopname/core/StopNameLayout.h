#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// Where the characters of a stop name go on the sign's strip. The sign is
// eight 54-px character cells wide (432 px); a short name is spread about
// the centre, a long one is laid out cell by cell on a wider strip that
// scrolls. The arithmetic is kept apart from the widget so that it can be
// checked without a window.
struct StopNameLayout {
    static constexpr int cellWidth = 54;    // 18 dots at a pitch of 3 px
    static constexpr int windowWidth = 432; // eight cells
    static constexpr int prefixCells = 2;   // "次" and "は"
    // The most CP932 bytes of a name the sign lays out. Beyond this a name
    // could never be read in one pass of the scroll anyway, and laying out
    // tens of thousands of characters would hold the window for seconds.
    static constexpr int maxNameBytes = 255;

    int x0 = 0;    // x of the first character cell on the strip
    int pitch = 0; // distance between character cells
    int cells = 0; // 54-px cells the text takes, the prefix included
    int stripWidth = windowWidth;
    int stripLeft = 0;    // left edge of the strip in the window when drawn
    bool scrolls = false; // the text does not fit the window

    // The layout for `units` two-byte units, with or without the "次は"
    // prefix in front. Negative counts are taken as 0.
    static StopNameLayout of(int units, bool prefix);

    // The two-byte units a name counts for its layout: its CP932 length
    // halved, rounded down (the number of characters of a full-width name).
    static int unitsOf(const QString& name);

    // The name cut into the pieces drawn one per cell: two CP932 bytes each,
    // the last one a single byte when the length is odd. A character that
    // straddles two pieces belongs to neither. Linear in the name's length.
    static QStringList pieces(const QString& name);
    static QStringList piecesOf(QByteArrayView cp932);

    // The CP932 bytes of `name` as the sign shows them: at most
    // maxNameBytes, cut after the last whole character that fits.
    static QByteArray shownBytes(const QString& name);

    // The layout of a text drawn letter by letter, `width` px wide (the
    // English frame): centred in the window when it fits, else on a strip
    // of its own width that starts just outside the window on the right
    // and scrolls. x0 is where its first letter goes; pitch and cells are 0.
    static StopNameLayout ofWidth(int width);

    // x of the cell of the 0-based piece `index`.
    int cellX(int index) const { return x0 + index * pitch; }
};
