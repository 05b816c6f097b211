#pragma once

#include "controls/stopname/core/StopNameLayout.h"
#include "controls/stopname/core/StopNameScroll.h"
#include "controls/stopname/ui/DotScratch.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <algorithm>

class PropertyBag;
class QPainter;
class QPaintDevice;
class ScrollClock;

// The dot-matrix stop-name sign above the fare board, 432 × 56 px: eight
// character cells of 18 × 18 dots, optionally behind a "次は" prefix.
//
// The sign is made of three surfaces: the frame (432 × 58 px, the visible
// window that clips), the strip inside it at (0, −1) that carries the dots
// of the current name and is moved sideways to scroll, and an 18 × 18-px
// scratch cell where each character is rendered and sampled into dots.
// Glyphs are drawn once per name; scrolling only moves the strip.
//
// A name too long for the window scrolls from right to left over and over,
// with a pause while the sign is empty, until another name is set. The
// passes are driven by a timer at 64 passes a second and showName returns
// at once. Only the newest name moves: a later long name restarts the scroll
// with itself, a later non-empty name that fits ends it, and an empty name
// blanks the strip while a running scroll keeps moving it.
//
// Property setters store the value and tell the host (propertyChanged) but
// never redraw the current name; a change shows at the next showName. The
// background colour alone repaints the strip and the frame at once.
class StopNameSign : public QWidget {
    Q_OBJECT

public:
    // Defaults of a new instance (the strip's design colours).
    static constexpr quint32 defaultBackColor = 0x404040;
    static constexpr quint32 defaultForeColor = 0x80C0FF;
    static constexpr quint32 defaultPrefixColor = 0x79B9FF;
    // Defaults of the persisted form: a name missing from a property bag
    // reads as these, and a value equal to them is not stored.
    static constexpr quint32 storedDefaultBackColor = 0x808080;
    static constexpr quint32 storedDefaultForeColor = 0x00BEFF;

    static constexpr int frameWidth = StopNameLayout::windowWidth;
    static constexpr int frameHeight = 58;
    static constexpr int stripHeight = 56;
    static constexpr int stripTop = -1;

    explicit StopNameSign(QWidget* parent = nullptr);
    ~StopNameSign() override;

    // --- Properties (0x00BBGGRR colours) ---
    quint32 backColor() const { return m_backColor; }
    void setBackColor(quint32 color);
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 color);
    // Scroll step per pass: (Speed div 200) + (Speed / 200) px. Stored
    // unchecked; 0 becomes 1 when a scroll starts.
    qint16 scrollSpeed() const { return m_scrollSpeed; }
    void setScrollSpeed(qint16 speed);
    // Milliseconds the sign stays empty after the strip has left the window.
    qint32 scrollPause() const { return m_scrollPause; }
    void setScrollPause(qint32 milliseconds);
    // Stored and persisted only.
    qint16 mode() const { return m_mode; }
    void setMode(qint16 mode);
    // The frame's flat (0) or raised (1) look; the frame has no border, so
    // this shows nothing.
    qint16 appearance() const { return m_appearance; }
    void setAppearance(qint16 appearance);
    // Typeface rule of the name's characters, 0..4 (see StopNameFaceRule);
    // other values draw like 0.
    qint16 fontRule() const { return m_fontRule; }
    void setFontRule(qint16 mode);
    bool fontBold() const { return m_fontBold; }
    void setFontBold(bool bold);
    // Prefix: 0 none, 1 "次は" with a small "は", 2 both the same size.
    // Values outside 0..2 store 0.
    qint16 prefixMode() const { return m_prefixMode; }
    void setPrefixMode(qint16 mode);
    quint32 prefixColor() const { return m_prefixColor; }
    void setPrefixColor(quint32 color);
    // Typeface rule of the prefix, 0..3; stored unchecked, others draw as 0.
    qint16 prefixFontRule() const { return m_prefixFontRule; }
    void setPrefixFontRule(qint16 mode);
    bool prefixBold() const { return m_prefixBold; }
    void setPrefixBold(bool bold);

    // --- Methods ---
    // Shows a stop name; an empty name blanks the sign. Returns at once,
    // also for a name that scrolls.
    void showName(const QString& name);
    // Shows a stop name and, in turn with it, its English frame: `english`
    // in Latin letters with "Next" in place of "次は" (when the prefix is
    // shown). Each stays for one full scroll pass, or for the seconds of
    // setEnglishHold; the Japanese comes first. An empty `english` is
    // showName(name).
    void showNameWithEnglish(const QString& name, const QString& english);
    // Seconds each language stays on the sign; 0 for one scroll pass (a
    // text that fits then stays fitHoldSeconds).
    void setEnglishHold(int seconds) { m_englishHoldSeconds = std::max(seconds, 0); }
    int englishHold() const { return m_englishHoldSeconds; }
    static constexpr int fitHoldSeconds = 3;
    // The name set last, and whether its English frame is on the sign now.
    const QString& name() const { return m_name; }
    const QString& englishName() const { return m_english; }
    bool showsEnglish() const { return m_showingEnglish; }
    // Changes language when the clock says it is due (what the switch
    // timer does when it fires).
    void runDueSwitch();

    // Repaints the strip.
    void refresh();
    // Renders one piece of a name (one full-width or up to two half-width
    // characters) into the scratch cell and draws its black pixels as dots
    // in ForeColor with the cell's top-left corner at (x, y) of the strip.
    // A vertical-writing character is replaced by its horizontal form, and
    // the replacement is written back into `ch`.
    void drawPiece(int x, int y, QString& ch);
    // Draws "次" at x 0 and "は" at x 54 of the strip in the prefix colour.
    void drawPrefix();

    // --- Persistence, in the stored order ---
    void writeProperties(PropertyBag& bag) const;
    void readProperties(const PropertyBag& bag);
    // The properties of the main window's instance as designed.
    static PropertyBag mainWindowDesign();

    // --- State, for the host and for tests ---
    // A long name is scrolling; only then does the pass timer run.
    bool isScrolling() const { return m_scrolling; }
    int stripLeft() const { return m_stripLeft; }
    int stripWidth() const { return m_strip.width(); }
    // The strip as drawn, in strip coordinates.
    const QImage& strip() const { return m_strip; }
    const DotScratch& scratch() const { return m_scratch; }

    // --- Time seam ---
    // The clock that says when a pass is due; the process's steady clock
    // unless replaced. The clock must outlive the control or be replaced.
    void setClock(const ScrollClock* clock);
    // Runs the scroll passes that are due by the clock (what the pass timer
    // does when it fires) and arms the timer for the next one.
    void runDueScrollPasses();

    QSize sizeHint() const override;

    // Shows the sign `scale` times its design size (a board shown larger).
    // Every dot stays a dot of whole pixels at the larger pitch; the strip,
    // the layout and the scrolling keep their design pixels.
    void setDisplayScale(double scale);

signals:
    // A property changed and the host's persisted form is out of date.
    void propertyChanged(const QString& name);
    // The sign turned to the English frame (true) or back to Japanese.
    void languageShown(bool english);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Stores a property and tells the host when it changed.
    template <typename T> void store(T& member, T value, const char* name);
    void clearStrip(int width);
    // Pixels of the strip in the old background colour take the new one.
    void recolourBackground(QRgb before);
    void sampleScratch(int x, int y, quint32 color);
    void startScroll();
    void stopScroll();
    void drawName(const QString& name);
    void drawEnglish(const QString& english);
    bool alternates() const { return !m_english.isEmpty(); }
    void armSwitch();
    void switchLanguage();
    void showJapaneseFirst();
    void armPassTimer(qint64 now);
    void moveStrip(int left);
    // Shifts the sign's pixels in the window by dx and paints the columns
    // it uncovers, at once; false when that cannot be done here.
    bool shiftOnScreen(int dx);
    bool writeColumns(QPaintDevice* device, QPoint origin, int first, int count);
    // Everything the sign shows changed: a whole repaint follows.
    void repaintWhole();
    void paintArea(QPainter& painter, const QRect& area);
    // Opens the typefaces the sign draws with and fills their glyph caches,
    // so that the first name of a process is drawn as fast as any later one.
    void warmTypefaces() const;
    // The strip's left edge in the widget's pixels, at the display scale.
    int shownStripLeft() const;
    const QImage& shownStrip();

    quint32 m_backColor = defaultBackColor;
    quint32 m_foreColor = defaultForeColor;
    qint16 m_scrollSpeed = 5;
    qint32 m_scrollPause = 1500;
    qint16 m_mode = 0;
    qint16 m_appearance = 1;
    qint16 m_fontRule = 0;
    bool m_fontBold = false;
    qint16 m_prefixMode = 0;
    quint32 m_prefixColor = defaultPrefixColor;
    qint16 m_prefixFontRule = 0;
    bool m_prefixBold = false;

    quint32 m_frameColor = defaultBackColor;
    QImage m_strip;
    double m_scale = 1.0;
    QImage m_scaledStrip; // m_strip at m_scale, remade after the strip changed
    bool m_scaledStale = true;
    int m_stripLeft = 0;
    DotScratch m_scratch;

    StopNameScroll m_scroll;
    bool m_scrolling = false;
    qint64 m_nextPassNs = 0;
    QTimer m_passTimer;
    const ScrollClock* m_clock;
    bool m_warmingPlanned = false;
    // The name and the English frame that take turns, the prefix mode the
    // name was set with, and when the next turn is due (0: at the end of
    // the scroll pass).
    QString m_name;
    QString m_english;
    qint16 m_framePrefixMode = 0;
    bool m_showingEnglish = false;
    int m_englishHoldSeconds = 0;
    qint64 m_switchDueNs = 0;
    QTimer m_switchTimer;
    // The window's pixels of the sign are the sign as last shown: its last
    // paint covered all of it and nothing asked for a repaint since.
    bool m_shownIsCurrent = false;
};
