#pragma once

#include "board/core/BoardView.h"
#include "settings/core/CellFormats.h"
#include "settings/core/WindowPlace.h"

#include <QBitmap>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

class StopNameSign;
class StopRequestLamp;
class DigitCell;
class QLabel;
class QMenu;
struct Options;

// The fare board window: a borderless 621 x 330 window with rounded
// corners showing the panel picture, forty fare cells under their
// ticket-number labels, the dot-matrix stop-name sign and two hidden clock
// cells. It is moved by dragging its own surface with the left button; the
// controls on it keep their presses, so their double-clicks arrive whole.
class BoardWindow : public QWidget {
    Q_OBJECT

public:
    using WindowPlace = ::WindowPlace;

    // What the board needs from the windows around it; each may be empty.
    struct Hooks {
        std::function<void(bool)> setControlPanelEnabled;
        // A request to close the board (the window manager's close): asks
        // the program's exit question and returns true once the program
        // ends. Without it the board stays.
        std::function<bool()> closeRequested;
    };

    explicit BoardWindow(QWidget* parent = nullptr);
    ~BoardWindow() override;

    void setHooks(Hooks hooks) { m_hooks = std::move(hooks); }

    // Fare cell n, 1..40.
    DigitCell& cell(int n) const;
    // Ticket-number label n, 1..40.
    QLabel& ticketLabel(int n) const;
    // Clock cell 0 (hours) or 1 (minutes).
    DigitCell& clockCell(int index) const;
    StopNameSign& stopNameSign() const { return *m_sign; }
    // The 「つぎ とまります」 lamp under the sign, shown only while lit.
    StopRequestLamp& stopRequestLamp() const { return *m_stopLamp; }
    void setStopRequestLit(bool lit);

    // For a video maker keying the board over other footage: the window's
    // outside, around the board's rounded frame (and around the board in
    // full screen), in one solid colour (0x00BBGGRR). Off: as designed.
    void setChromaKey(bool on, quint32 color);
    bool chromaKeyOn() const { return m_chromaKey; }
    QTimer& clockTimer() { return m_clockTimer; }

    // The built-in panel pictures of the three backlight modes (0 OFF, 1 ON1,
    // 2 ON2).
    QImage& builtInPanel(int index) { return m_builtInPanels.at(size_t(index)); }

    // The picture drawn behind everything, from the top left at its own size.
    // A smaller one leaves the rest grey, a larger one is cut off.
    void setPanelPicture(const QImage& picture);
    const QImage& panelPicture() const { return m_panel; }

    // Every fare cell's Value becomes 0.
    void clearFareCells();

    // Writes the forty label captions for a numbering scheme.
    void setTicketNumbering(int scheme, int twoDigits);
    // Text colour of the forty labels (0x00BBGGRR).
    void setLabelColor(quint32 color);
    // Shows or hides the forty labels.
    void setLabelsVisible(bool visible);

    WindowPlace windowPlace() const;
    void setWindowPlace(const WindowPlace& info);

    // The display rules of the forty fare cells as they stand.
    CellFormats cellFormats() const;
    // The restored rules on the forty cells, blanked until fares are shown,
    // with the cells', the clock's and the sign's look from the restored
    // options (the live options reach the board only once committed).
    void showRestoredCells(const CellFormats& formats, const Options& stored);

    // Cuts the rounded outline (3 x 3 corner ellipse) over the whole window.
    void setBoardRegion();

    // One tick of the clock cells (what clockTimer does every second).
    void showClockTime();

    // --- How the board is shown (kept apart from the settings file) ---
    BoardView view() const { return m_view; }
    void setView(const BoardView& view);
    // The board as it is drawn now, at `scale` (0: the scale it is shown at),
    // without the black around it in full screen or any window frame.
    QImage drawnBoard(double scale = 0);
    // The view menu while it is open or after (nullptr before the first).
    QMenu* viewMenu() const { return m_viewMenu; }
    // The scale the board is drawn at now (the full screen's own in full
    // screen) and where its top left lies in the window.
    double shownScale() const { return m_shownScale; }
    QPoint shownOrigin() const { return m_shownOrigin; }

signals:
    // A left-button drag of the board's surface started moving the window.
    void dragStarted();
    // Ctrl + "+", "-", "0", F11, Esc, Ctrl+T or the board's menu changed how
    // the board is shown.
    void viewChanged();
    // Space on the board: a passenger's press of the stop button.
    void stopRequestKeyPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void createCells();
    void createLabels();
    void createClock();
    void onCellDoubleClick(int n);
    void startMove(QPoint pointer);
    void createViewKeys();
    int largestOfferedStep() const;
    void chooseStep(int step);
    void setFullScreenChosen(bool on);
    void createStopRequestKey();
    void changeView(const BoardView& view);
    void applyWindowMode();
    void layoutAt(double scale, QPoint origin);
    QFont labelFont() const;
    const QImage& shownPanel();
    static QBitmap outline(QSize size, double scale);
    static QRegion outlineRegion(QSize size, double scale);
    static void clearOutsideOutline(QImage& image, double scale);

    // Where a left press on the surface began (global), until the pointer
    // has moved the drag distance or the button is released.
    std::optional<QPoint> m_pressAt;
    BoardView m_view;
    double m_shownScale = 1.0;
    // The size and scale the window's outline mask was made for.
    struct MaskFor {
        QSize size;
        double scale = 0;
        bool operator==(const MaskFor&) const = default;
    };
    MaskFor m_maskFor;
    QPoint m_shownOrigin;
    QImage m_shownPanel; // the panel picture at m_shownScale
    qint64 m_shownPanelKey = 0;
    double m_shownPanelScale = 0;
    // Where the pointer was during a move the program makes itself.
    std::optional<QPoint> m_movingFrom;

    QMenu* m_viewMenu = nullptr;
    Hooks m_hooks;
    std::array<DigitCell*, 40> m_cells{};
    std::array<QLabel*, 40> m_labels{};
    std::array<DigitCell*, 2> m_clock{};
    StopNameSign* m_sign = nullptr;
    StopRequestLamp* m_stopLamp = nullptr;
    bool m_chromaKey = false;
    QColor m_chromaColor;
    QTimer m_clockTimer;
    std::array<QImage, 3> m_builtInPanels;
    QImage m_panel;
};
