#include "support/ErrorOutput.h"
#include "support/TempDir.h"

#include "sound/core/EnglishVoiceHelper.h"
#include "sound/core/EnglishWork.h"
#include "sound/ui/EnglishSpeech.h"
#include "sound/ui/HeldWait.h"

#include <QFile>
#include <QSignalSpy>
#include <QtEndian>
#include <cmath>
#include <csignal>
#include <gtest/gtest.h>

// The English reader and voice answer from their helper process exactly as
// they would in the board; a helper that dies, hangs or is missing costs
// no announcement.

namespace {

const QString realHelper = QStringLiteral(FAREBOARD_ENGLISH_VOICE);

// A route with what the English names are made of: a name given by the
// route's English file, 前, 口 and 丁目 after a name, a reading only the
// operator's readings file knows, and the last stop.
EnglishRoute smallRoute() {
    EnglishRoute route;
    route.stopNames = {QStringLiteral("駅前"),       QStringLiteral("市役所前"),
                       QStringLiteral("本町三丁目"), QStringLiteral("八重洲口"),
                       QStringLiteral("鵜飼谷"),     QStringLiteral("営業所")};
    route.givenNames = {QString(), QStringLiteral("City Hall")};
    route.announcements = {
        QStringLiteral("ご乗車ありがとうございます。"), QStringLiteral("次は、市役所前です。"),
        QStringLiteral("次は、本町三丁目です。"),       QStringLiteral("次は、八重洲口です。"),
        QStringLiteral("次は、鵜飼谷です。"),           QStringLiteral("次は、終点、営業所です。")};
    route.advanceFlags = {0, 1, 1, 1, 1, 1};
    route.englishTexts = {QStringLiteral("Thank you for riding with us.")};
    route.readings.add(QStringLiteral("鵜飼谷"), QStringLiteral("うかいだに"));
    route.labial = Romaji::Labial::M;
    return route;
}

double rmsOf(const QByteArray& wav) {
    const qsizetype count = (wav.size() - 44) / 2;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const double sample = qFromLittleEndian<qint16>(wav.constData() + 44 + 2 * i);
        sum += sample * sample;
    }
    return count > 0 ? std::sqrt(sum / double(count)) : 0;
}

// The same speech: Flite's samples vary a little from one sentence to the
// next (with what it said before, and under the thread sanitizer even in
// the same order), never its length or its loudness.
void expectSameSpeech(const QByteArray& got, const QByteArray& expected) {
    ASSERT_GT(expected.size(), 10000);
    EXPECT_EQ(got.size(), expected.size());
    EXPECT_EQ(got.left(44), expected.left(44)) << "the WAV header";
    EXPECT_NEAR(rmsOf(got), rmsOf(expected), 0.03 * rmsOf(expected));
}

qsizetype linesOf(const QString& file) {
    QFile text(file);
    return text.open(QIODevice::ReadOnly) ? text.readAll().count('\n') : -1;
}

// Every message comes through whole (the route with its readings and
// labial rule, which the names depend on); a cut or damaged one is no
// message, never a wrong one.
TEST(EnglishVoiceMessageTest, ComesThroughWholeOrNotAtAll) {
    EnglishVoiceMessage worked;
    worked.kind = EnglishVoiceMessage::Kind::WorkedOut;
    worked.names = {QStringLiteral("Ekimae"), QString()};
    worked.texts = {QStringLiteral("The next stop is Ekimae.")};
    worked.voiceName = QStringLiteral("Flite (cmu_us_slt)");
    EnglishVoiceMessage spoken;
    spoken.kind = EnglishVoiceMessage::Kind::Synthesized;
    spoken.wav = QByteArray("RIFF\0\1\2", 7);
    const EnglishVoiceMessage route = EnglishVoiceMessage::workOut(smallRoute());
    for (const EnglishVoiceMessage& sent :
         {route, EnglishVoiceMessage::synthesize(QStringLiteral("Next, 鵜飼谷."), 75), worked,
          spoken}) {
        const QByteArray bytes = sent.encoded();
        const std::optional<EnglishVoiceMessage> got = EnglishVoiceMessage::decoded(bytes);
        ASSERT_TRUE(got.has_value()) << int(sent.kind);
        EXPECT_EQ(got->encoded(), bytes) << int(sent.kind);
        for (qsizetype cut = 0; cut < bytes.size(); ++cut)
            EXPECT_FALSE(EnglishVoiceMessage::decoded(bytes.left(cut)).has_value()) << cut;
        EXPECT_FALSE(EnglishVoiceMessage::decoded(bytes + '\0').has_value());
    }
    const std::optional<EnglishVoiceMessage> back = EnglishVoiceMessage::decoded(route.encoded());
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->route.sameAs(smallRoute()));
    EXPECT_EQ(back->route.readings.reading(QStringLiteral("鵜飼谷")), QStringLiteral("ウカイダニ"));
    EXPECT_EQ(back->route.labial, Romaji::Labial::M);
    EXPECT_FALSE(EnglishVoiceMessage::decoded(QByteArray("\x09", 1)).has_value()) << "no such kind";
}

class EnglishVoiceHelperTest : public ::testing::Test {
protected:
    void TearDown() override {
        EnglishVoiceHelper::setProgram(realHelper);
        EnglishVoiceHelper::setBudget({});
    }
    // A stand-in that runs `script` (a shell script) in front of the helper.
    QString wrapper(const QByteArray& script) const {
        const QString path = dir.write("helper", "#!/bin/sh\n" + script + "\nexec '" +
                                                     realHelper.toUtf8() + "' \"$@\"\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString errorFile() const { return dir.filePath(QStringLiteral("stderr.txt")); }

    TempDir dir;
};

TEST_F(EnglishVoiceHelperTest, AnswersExactlyAsTheBoardWould) {
    EnglishWork here;
    const EnglishWork::Names expected = here.workOut(smallRoute());
    ASSERT_EQ(expected.names,
              (QStringList{QStringLiteral("Ekimae"), QStringLiteral("City Hall"),
                           QStringLiteral("Hommachi 3-chome"), QStringLiteral("Yaesu-guchi"),
                           QStringLiteral("Ukaidani"), QStringLiteral("Eigyosho")}));
    ASSERT_EQ(expected.texts.value(5), QStringLiteral("This is the last stop, Eigyosho."));

    EnglishVoiceHelper helper;
    const EnglishVoiceHelper::Answer worked =
        helper.ask(EnglishVoiceMessage::workOut(smallRoute()));
    ASSERT_EQ(worked.outcome, EnglishVoiceHelper::Outcome::Answered);
    EXPECT_GT(helper.processId(), 0);
    EXPECT_EQ(worked.reply.names, expected.names);
    EXPECT_EQ(worked.reply.texts, expected.texts);
    EXPECT_EQ(worked.reply.voiceName, expected.voiceName);
    ASSERT_FALSE(expected.voiceName.isEmpty()) << "no English voice installed";

    for (const int rate : {100, 60}) {
        const EnglishVoiceHelper::Answer spoken =
            helper.ask(EnglishVoiceMessage::synthesize(expected.texts[3], rate));
        ASSERT_EQ(spoken.outcome, EnglishVoiceHelper::Outcome::Answered);
        SCOPED_TRACE(rate);
        expectSameSpeech(spoken.reply.wav, here.synthesize(expected.texts[3], rate));
    }
}

// Killed between requests or halfway through one: started again and asked
// again, so the answer still comes.
TEST_F(EnglishVoiceHelperTest, AKilledHelperIsStartedAgainAndAskedAgain) {
    const QString text = QStringLiteral("The next stop is City Hall.");
    EnglishVoiceHelper helper;
    const EnglishVoiceHelper::Answer first = helper.ask(EnglishVoiceMessage::synthesize(text, 100));
    ASSERT_EQ(first.outcome, EnglishVoiceHelper::Outcome::Answered);
    const pid_t killed = helper.processId();
    ASSERT_EQ(::kill(killed, SIGKILL), 0);
    const EnglishVoiceHelper::Answer again = helper.ask(EnglishVoiceMessage::synthesize(text, 100));
    ASSERT_EQ(again.outcome, EnglishVoiceHelper::Outcome::Answered);
    expectSameSpeech(again.reply.wav, first.reply.wav);
    EXPECT_NE(helper.processId(), killed);

    // The first of these dies with the request half read.
    const QString mark = dir.filePath(QStringLiteral("died-once"));
    EnglishVoiceHelper::setProgram(wrapper("if [ ! -e '" + mark.toUtf8() + "' ]; then : > '" +
                                           mark.toUtf8() +
                                           "'; head -c 16 > /dev/null; kill -9 $$; fi"));
    ErrorOutput errors(errorFile());
    EnglishVoiceHelper restarted;
    const EnglishVoiceHelper::Answer answer =
        restarted.ask(EnglishVoiceMessage::synthesize(text, 100));
    errors.restore();
    EXPECT_TRUE(QFile::exists(mark));
    ASSERT_EQ(answer.outcome, EnglishVoiceHelper::Outcome::Answered);
    expectSameSpeech(answer.reply.wav, first.reply.wav);
    EXPECT_EQ(linesOf(errorFile()), 0) << "a helper started again is nothing to tell";
}

// The same through the board's English: the announcement the killed helper
// was making still plays.
TEST_F(EnglishVoiceHelperTest, TheAnnouncementStillComesWhenTheHelperDiesMakingIt) {
    const QString mark = dir.filePath(QStringLiteral("died-once"));
    EnglishVoiceHelper::setProgram(wrapper("if [ ! -e '" + mark.toUtf8() + "' ]; then : > '" +
                                           mark.toUtf8() +
                                           "'; head -c 16 > /dev/null; kill -9 $$; fi"));
    EnglishSpeech english;
    QSignalSpy started(&english, &EnglishSpeech::speechStarted);
    english.speak(QStringLiteral("Please hold on to the handrail."));
    HeldWait::until([&started] { return !started.isEmpty(); }, 20000);
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(QFile::exists(mark));
    EXPECT_GT(started[0][0].toByteArray().size(), 10000);
}

struct Broken {
    friend void PrintTo(const Broken& row, std::ostream* out) { *out << row.name; }
    const char* name;
    const char* script; // run in place of the helper; "" for no program at all
    int milliseconds = 30000;
    qint64 replyBytes = qint64(16) << 20;
};

class BrokenHelper : public EnglishVoiceHelperTest, public ::testing::WithParamInterface<Broken> {};

// A helper that cannot answer (twice in a row) leaves the work to the board,
// which makes the same English itself, after one line on the error output
// for the session.
TEST_P(BrokenHelper, TheBoardMakesTheEnglishItselfAfterOneLine) {
    const QString script = QString::fromUtf8(GetParam().script);
    if (script.isEmpty()) {
        EnglishVoiceHelper::setProgram(dir.filePath(QStringLiteral("not-installed")));
    } else if (script == QStringLiteral("helper")) {
        EnglishVoiceHelper::setProgram(realHelper);
    } else {
        const QString path = dir.write("broken", "#!/bin/sh\n" + script.toUtf8() + "\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        EnglishVoiceHelper::setProgram(path);
    }
    EnglishVoiceHelper::setBudget({GetParam().milliseconds, GetParam().replyBytes});
    EnglishWork here;
    const EnglishWork::Names expected = here.workOut(smallRoute());

    ErrorOutput errors(errorFile());
    EnglishSpeech english;
    QSignalSpy names(&english, &EnglishSpeech::namesReady);
    english.setRoute(smallRoute());
    HeldWait::until([&english] { return english.allReady(); }, 30000);
    QSignalSpy started(&english, &EnglishSpeech::speechStarted);
    english.speakItem(4);
    english.speak(QStringLiteral("Please hold on to the handrail."));
    HeldWait::until([&started] { return started.size() == 2; }, 20000);
    errors.restore();

    ASSERT_EQ(names.size(), 1);
    EXPECT_EQ(names[0][0].toStringList(), expected.names);
    EXPECT_EQ(english.itemText(6), expected.texts[5]);
    EXPECT_EQ(english.voiceName(), expected.voiceName);
    ASSERT_EQ(started.size(), 2);
    expectSameSpeech(started[0][0].toByteArray(), here.synthesize(expected.texts[3], 100));
    QFile text(errorFile());
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString told = QString::fromUtf8(text.readAll());
    EXPECT_EQ(told.count(u'\n'), 1) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("英語はこのプロセスで作ります")))
        << told.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, BrokenHelper,
    ::testing::Values(Broken{"NotInstalled", ""}, Broken{"EndsAtOnce", "exit 0"},
                      Broken{"AnswersGarbage", "head -c 4 > /dev/null; printf 'garbage!'"},
                      Broken{"Hangs", "exec sleep 30", 500},
                      // The route's names fit, its speech does not.
                      Broken{"RepliesOverItsBudget", "helper", 30000, 4096}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
