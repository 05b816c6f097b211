#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("fareboard"));
    QApplication::setApplicationDisplayName(QStringLiteral("fareboard"));

    // The fare board window takes this place once it exists.
    QLabel window(QStringLiteral("運賃表示器"));
    window.setAlignment(Qt::AlignCenter);
    window.resize(621, 330);
    window.show();
    return app.exec();
}
