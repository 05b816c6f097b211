#pragma once

#include "sound/core/EnglishRoute.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class EnglishVoice;
class KanaReader;

// What the English announcements take to make: the reader that gives the
// stop names their readings (a MeCab tagger of its own) and the English
// voice, both made when first needed. The English voice's helper process
// does this work, and so does the board itself where the helper cannot be
// run. A MeCab tagger and Flite keep state of their own: one object on one
// thread.
class EnglishWork {
public:
    struct Names {
        QStringList names; // every stop's English name, in order
        QStringList texts; // every announcement's English (empty: nothing to say)
        QString voiceName; // the voice that speaks, empty when there is none
    };

    EnglishWork();
    ~EnglishWork();
    EnglishWork(const EnglishWork&) = delete;
    EnglishWork& operator=(const EnglishWork&) = delete;

    Names workOut(const EnglishRoute& route);
    // `text` as a WAV file at `ratePercent` of the voice's own speed; empty
    // without a voice.
    QByteArray synthesize(const QString& text, int ratePercent);

private:
    EnglishVoice& voice();

    std::unique_ptr<KanaReader> m_reader;
    std::unique_ptr<EnglishVoice> m_voice;
};
