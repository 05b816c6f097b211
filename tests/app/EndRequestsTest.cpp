// The ends no one can answer, in the program's own process: the order to
// quit a session manager gives at logout, and a signal. Each runs the
// confirmed exit's shutdown without the exit question, settings saved.
#include "app/ui/EndRequests.h"
#include "ProgramFolder.h"
#include "app/ui/AppSession.h"
#include "panel/ui/ControlPanel.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/SettingsImage.h"
#include "settings/core/SettingsLayout.h"
#include "settings/ui/OptionsDialog.h"
#include "support/CaseName.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EndRequestsTest : public ::testing::Test {
protected:
    void SetUp() override {
        MessageBox::setHandler([this](const MessageBox::Request& request) {
            boxes.append(request.text);
            return MessageBox::Answer::No; // nobody is there to say Yes
        });
    }
    void TearDown() override { MessageBox::setHandler({}); }

    // Runs the event loop with `request` made from inside it, until the
    // board's shutdown leaves it or a while has passed (code 99).
    static int endFromTheEventLoop(const std::function<void()>& request) {
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(20000);
        QTimer::singleShot(0, request);
        return QApplication::exec();
    }

    void expectSavedWithoutAQuestion(int code) {
        EXPECT_EQ(code, 0) << "the board did not end";
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
        SettingsImage saved;
        ASSERT_FALSE(SettingsLayout::read(bytesOf(folder.settingsPath()), saved))
            << "no settings file";
        EXPECT_EQ(saved.options.folders.fareData, folder.path());
    }

    ProgramFolder folder;
    QStringList boxes;
};

struct RequestCase {
    std::string name;
    std::function<void()> request; // made from inside the event loop

    friend void PrintTo(const RequestCase& row, std::ostream* out) { *out << row.name; }
};

class EndRequest : public EndRequestsTest, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(EndRequest, EndsTheBoardWithItsSettingsSavedWithoutTheExitQuestion) {
    AppSession session(folder.settingsPath());
    const EndRequests requests({[&session] { session.windows().panel().endWithoutAsking(); },
                                [&session] { session.saveSettings(); }});
    session.start();
    session.windows().options().setText(QStringLiteral("Text2[0]"), folder.path());
    const int code = endFromTheEventLoop(GetParam().request);
    EXPECT_TRUE(requests.ended());
    expectSavedWithoutAQuestion(code);
}

INSTANTIATE_TEST_SUITE_P(Ends, EndRequest,
                         ::testing::Values(
                             // What Qt sends when the session manager says "die" at logout.
                             RequestCase{"SessionOrderToQuit",
                                         [] {
                                             QEvent quit(QEvent::Quit);
                                             QCoreApplication::sendEvent(
                                                 QCoreApplication::instance(), &quit);
                                         }},
                             RequestCase{"Terminate", [] { std::raise(SIGTERM); }},
                             RequestCase{"ApplicationQuit", [] { QCoreApplication::quit(); }}),
                         CaseName());

} // namespace
