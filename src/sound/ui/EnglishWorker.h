#pragma once

#include "sound/ui/EnglishSpeech.h"

#include <QObject>
#include <memory>

class EnglishVoice;
class KanaReader;

// The thread side of EnglishSpeech: the reader that gives the stop names
// their readings (a MeCab tagger of its own, apart from the Japanese
// voice's) and the English voice, both made, used and destroyed on the
// worker's thread.
class EnglishWorker : public QObject {
    Q_OBJECT
public:
    EnglishWorker();
    ~EnglishWorker() override;

    void workOut(quint64 route, const EnglishSpeech::Route& input);
    void synthesize(const QString& key, const QString& text, int ratePercent);

signals:
    void workedOut(quint64 route, const QStringList& names, const QStringList& texts,
                   const QString& voiceName);
    void synthesized(const QString& key, const QByteArray& wav);

private:
    EnglishVoice& voice();

    std::unique_ptr<KanaReader> m_reader;
    std::unique_ptr<EnglishVoice> m_voice;
};
