#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need a QApplication before any widget exists; tests of pure
// logic do not mind it. The offscreen platform keeps the suite display-free.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
