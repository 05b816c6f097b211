// The reference of the start-up benchmarks: the least a Qt Widgets program
// of this kind does — one window of the board's size with one Japanese
// label in the board's Gothic face, so that fontconfig starts as it does
// in the program. Prints "painted PEAK_RSS_KIB" once its first frame has
// gone to the screen, as the program does when asked.

#include "platform/core/ProcessMemory.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdio>

namespace {

class FirstPaint : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, [] {
                std::printf("painted %ld\n", ProcessMemory::peakRssKiB());
                std::fflush(stdout);
            });
        }
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("次は 市役所前"));
    label.setFont(QFont(QStringLiteral("IPAGothic"), 14));
    label.resize(621, 330);
    FirstPaint watch;
    label.installEventFilter(&watch);
    label.show();
    return app.exec();
}
