/*
 * Asks the helper first and does the work in this process only when no answer comes; each request
 * ends in one signal.
 */
#include "sound/ui/EnglishWorker.h"

#include "sound/core/EnglishVoiceHelper.h"
#include "sound/core/EnglishWork.h"

EnglishWorker::EnglishWorker() : m_helper(std::make_unique<EnglishVoiceHelper>()) {}

// Defined where both held types are complete, as unique_ptr needs to delete them.
EnglishWorker::~EnglishWorker() = default;

EnglishWork& EnglishWorker::work() {
    // Made at the first unanswered request, then kept.
    if (!m_work)
        m_work = std::make_unique<EnglishWork>();
    return *m_work;
}

// `route` returns unchanged, so EnglishSpeech can drop an overtaken result.
void EnglishWorker::workOut(quint64 route, const EnglishSpeech::Route& input) {
    const EnglishVoiceHelper::Answer answer = m_helper->ask(EnglishVoiceMessage::workOut(input));
    if (answer.outcome == EnglishVoiceHelper::Outcome::Answered) {
        emit workedOut(route, answer.reply.names, answer.reply.texts, answer.reply.voiceName);
        return;
    }
    const EnglishWork::Names made = work().workOut(input);
    emit workedOut(route, made.names, made.texts, made.voiceName);
}

void EnglishWorker::synthesize(const QString& key, const QString& text, int ratePercent) {
    const EnglishVoiceHelper::Answer answer =
        m_helper->ask(EnglishVoiceMessage::synthesize(text, ratePercent));
    // Sent even when the speech is empty: EnglishSpeech hands over its next text only after this.
    emit synthesized(key, answer.outcome == EnglishVoiceHelper::Outcome::Answered
                              ? answer.reply.wav
                              : work().synthesize(text, ratePercent));
}
