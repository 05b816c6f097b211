/*
 * Parses the trace text in two steps, then uses the result to lengthen the pauses in the matching
 * samples. The word section yields the reading and a list of punctuation marks; the label section
 * yields the pauses, which are paired with those marks by position, so the words must be read
 * first. withPauses() needs samples of the same synthesis, at the rate given to the constructor.
 */
#include "sound/core/OpenJTalkTrace.h"

#include <algorithm>

namespace {

// The label times are in units of 100 ns.
qint64 toSample(const QString& time, int sampleRate) {
    // Multiplies before dividing, since dividing first would cut the time to whole seconds:
    // 5000000 at 48000 Hz gives 24000. Text that is no number counts as 0.
    return time.toLongLong() * sampleRate / 10000000;
}

bool isSentenceEnd(const QString& surface) {
    return surface == u"。" || surface == u"．" || surface == u"！" || surface == u"？" ||
           surface == u"!" || surface == u"?" || surface == u".";
}

// The phoneme of a full-context label "a^b-PHONEME+c=d/A:...".
QString phonemeOf(const QString& label) {
    const qsizetype minus = label.indexOf(u'-');
    // The search starts behind the minus, so a plus in front of it is not taken: "a^b-k+o=d" gives
    // "k".
    const qsizetype plus = label.indexOf(u'+', minus + 1);
    if (minus < 0 || plus < 0)
        return QString();
    return label.mid(minus + 1, plus - minus - 1);
}

} // namespace

OpenJTalkTrace::OpenJTalkTrace(const QString& trace, int sampleRate) {
    const QStringList lines = trace.split(u'\n');
    const qsizetype analysis = lines.indexOf(QStringLiteral("[Text analysis result]"));
    const qsizetype labels = lines.indexOf(QStringLiteral("[Output label]"));
    // Without both headings in this order the object stays empty and invalid.
    if (analysis < 0 || labels < analysis)
        return;
    readAnalysis(lines.mid(analysis + 1, labels - analysis - 1));
    readLabels(lines.mid(labels + 1), sampleRate);
    m_valid = !m_reading.isEmpty() && m_speechEndSample > 0;
}

// One word a line: surface,part of speech,…,reading,pronunciation,accent,…;
// Open JTalk's pronunciation marks the accent nucleus with ’ and gives
// every punctuation mark as 、.
void OpenJTalkTrace::readAnalysis(const QStringList& lines) {
    for (const QString& line : lines) {
        const QStringList fields = line.split(u',');
        if (fields.size() < 10)
            continue;
        const QString& surface = fields[0];
        QString spoken = fields[9];
        spoken.remove(u'’');
        if (spoken == u"、") {
            const bool stop = isSentenceEnd(surface);
            m_reading += stop ? u'。' : u'、';
            m_stops.push_back(stop);
            continue;
        }
        m_reading += spoken;
    }
    // Must come before the pop below, which may remove the mark tested here.
    m_endsWithStop = !m_stops.empty() && m_stops.back() && m_reading.endsWith(u'。');
    // The closing mark makes no pause inside the speech.
    if (!m_stops.empty() && (m_reading.endsWith(u'。') || m_reading.endsWith(u'、')))
        m_stops.pop_back();
}

void OpenJTalkTrace::readLabels(const QStringList& lines, int sampleRate) {
    std::vector<Pause> pauses;
    for (const QString& line : lines) {
        if (line.startsWith(u'['))
            break; // the synthesis parameters follow the labels
        const QStringList fields = line.split(u' ');
        if (fields.size() != 3)
            continue;
        const QString phoneme = phonemeOf(fields[2]);
        if (phoneme.isEmpty())
            continue;
        const qint64 start = toSample(fields[0], sampleRate);
        const qint64 end = toSample(fields[1], sampleRate);
        if (phoneme == u"pau")
            pauses.push_back({start, end, false});
        else if (phoneme != u"sil") {
            // An end of 0 means no sound has been seen yet, so the first one sets the start and
            // later ones only move the end.
            if (m_speechEndSample == 0)
                m_speechStartSample = start;
            m_speechEndSample = end;
        }
    }
    // Each pause belongs to a punctuation mark in order; where Open JTalk
    // merged some (、。 in a row) they are all taken as commas.
    const bool matched = pauses.size() == m_stops.size();
    for (size_t i = 0; i < pauses.size(); ++i)
        pauses[i].afterSentence = matched && m_stops[i];
    m_pauses = std::move(pauses);
}

std::vector<qint16> OpenJTalkTrace::withPauses(const std::vector<qint16>& samples, int sampleRate,
                                               int commaMs, int sentenceMs) const {
    std::vector<qint16> result;
    result.reserve(samples.size() + size_t(sampleRate) * size_t(m_pauses.size() + 1));
    const qint64 total = qint64(samples.size());
    // The voice's own lead-in of silence would delay the announcement.
    qint64 copied =
        std::clamp<qint64>(m_speechStartSample - qint64(leadInMs) * sampleRate / 1000, 0, total);
    // Clamping to what is already copied keeps the output in order: a position behind it copies
    // nothing, and one past the samples stops at their end.
    const auto copyUpTo = [&](qint64 end) {
        end = std::clamp(end, copied, total);
        result.insert(result.end(), samples.begin() + copied, samples.begin() + end);
        copied = end;
    };
    for (const Pause& pause : m_pauses) {
        const qint64 wanted =
            qint64(pause.afterSentence ? sentenceMs : commaMs) * sampleRate / 1000;
        const qint64 has = pause.endSample - pause.startSample;
        // Half of the recorded silence goes before the added zeros, half after. At 48000 Hz a
        // comma of 250 ms wants 12000 samples, so a pause of 4800 gains 7200; a longer pause is
        // left whole.
        copyUpTo((pause.startSample + pause.endSample) / 2);
        if (has < wanted)
            result.insert(result.end(), size_t(wanted - has), qint16(0));
    }
    copyUpTo(total);
    if (m_endsWithStop) {
        const qint64 wanted = qint64(sentenceMs) * sampleRate / 1000;
        // The silence already recorded after the last sound counts towards the sentence pause, so
        // only the shortfall is added.
        const qint64 has = std::max<qint64>(0, total - m_speechEndSample);
        if (has < wanted)
            result.insert(result.end(), size_t(wanted - has), qint16(0));
    }
    return result;
}
