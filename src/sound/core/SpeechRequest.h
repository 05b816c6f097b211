#pragma once

#include "sound/core/SpeechSettings.h"

#include <QString>
#include <QStringList>

// One text to be spoken, with everything that decides how it sounds: the
// language (which picks the engine's voice family) and every voice setting.
// Two requests with the same key sound the same.
struct SpeechRequest {
    QString text;
    QString language = QStringLiteral("ja");
    SpeechSettings settings;
    // Names the reading entries in force (the operator's dictionary can
    // change what a text is spoken as): requests under other entries
    // differ.
    QString readings;

    QString key() const {
        const SpeechSettings values = settings.clamped();
        return QStringList{language,
                           SpeechSettings::engineName(values.engine),
                           values.voiceFile,
                           QString::number(values.rate),
                           QString::number(values.pitch),
                           QString::number(values.volume),
                           readings,
                           text}
            .join(QChar(0x1f));
    }
};
