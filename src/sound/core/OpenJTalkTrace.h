#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// What Open JTalk's trace file (-ot) tells of a synthesis: the words with
// the readings it used, and when each sound of the speech starts and ends.
class OpenJTalkTrace {
public:
    // A silence inside the speech, at a comma or a full stop.
    struct Pause {
        qint64 startSample = 0;
        qint64 endSample = 0;
        bool afterSentence = false; // a full stop (。！？), else a comma
    };

    // `trace` is the file's text; sample positions are at `sampleRate`.
    OpenJTalkTrace(const QString& trace, int sampleRate);

    // False when the text is no trace (no analysis or no labels).
    bool isValid() const { return m_valid; }
    // The katakana spoken, with the punctuation where it pauses.
    QString reading() const { return m_reading; }
    const std::vector<Pause>& pauses() const { return m_pauses; }

    // How much of the silence before the first sound is kept.
    static constexpr int leadInMs = 20;

    // `samples` from just before the first sound (leadInMs), with every
    // pause stretched to at least `commaMs` (a comma)
    // or `sentenceMs` (a full stop) by silence in its middle; the end of a
    // text that closes with a full stop gets the sentence pause too.
    std::vector<qint16> withPauses(const std::vector<qint16>& samples, int sampleRate, int commaMs,
                                   int sentenceMs) const;

private:
    void readAnalysis(const QStringList& lines);
    void readLabels(const QStringList& lines, int sampleRate);

    bool m_valid = false;
    QString m_reading;
    // The punctuation that made pauses, in order: true for a full stop.
    std::vector<bool> m_stops;
    bool m_endsWithStop = false;
    qint64 m_speechStartSample = 0;
    qint64 m_speechEndSample = 0;
    std::vector<Pause> m_pauses;
};
