#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

// The 「つぎ とまります」 lamp under the stop-name sign: a plate lit red with
// its words in white, in the board's own gothic face. It is drawn, not a
// picture, at the board's display scale, so it stays sharp at every size.
// Hidden while unlit, so a board without stop requests looks as it always
// has.
class StopRequestLamp : public QWidget {
    Q_OBJECT
public:
    // The plate's lit colour, for whoever reads it back from the screen.
    static QColor litColor() { return {232, 24, 32}; }
    static QString defaultText();
    // The words in the English turn of the sign.
    static QString englishText() { return QStringLiteral("Stopping"); }

    explicit StopRequestLamp(QWidget* parent = nullptr);

    // The words on the plate (another language in turn, say).
    void setText(const QString& text);
    QString text() const { return m_text; }
    void setDisplayScale(double scale);

    // Draws the lit plate with `text` into `area` at `scale`.
    static void drawPlate(QPainter& painter, const QRectF& area, const QString& text, double scale);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    double m_scale = 1.0;
};
