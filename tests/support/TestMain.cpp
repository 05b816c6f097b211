#include "sound/core/EnglishVoiceHelper.h"
#include "sound/ui/SoundDecoder.h"

#include <QApplication>
#include <gtest/gtest.h>

// Widget tests need a QApplication before any widget exists; tests of pure
// logic do not mind it. The offscreen platform keeps the suite display-free.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Sounds are decoded by the helper of this build, as the program does.
    SoundDecoder::setProgram(QStringLiteral(FAREBOARD_SOUND_DECODER));
    // So is the English, by its helper.
    EnglishVoiceHelper::setProgram(QStringLiteral(FAREBOARD_ENGLISH_VOICE));
    return RUN_ALL_TESTS();
}
