#pragma once

#include "sound/ui/EnglishSpeech.h"

#include <QObject>
#include <memory>

class EnglishVoiceHelper;
class EnglishWork;

// The thread side of EnglishSpeech. The reader that gives the stop names
// their readings (a MeCab tagger of its own, apart from the Japanese
// voice's) and the English voice run in the helper process
// fareboard-english-voice, which this worker starts at the first request
// and waits on; where the helper cannot be run they are made, used and
// destroyed on the worker's thread, as the helper would.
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
    EnglishWork& work();

    std::unique_ptr<EnglishVoiceHelper> m_helper;
    std::unique_ptr<EnglishWork> m_work;
};
