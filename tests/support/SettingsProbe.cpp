// A small program around the real settings module, for tests that need a
// process of its own: one run under a preloaded fault, or one killed in the
// middle of saving.
//
//   settings_probe start-and-exit FILE
//       loads FILE as the start does, sets the fare folder to "/after-exit"
//       and saves as the exit does; each message box is printed to stdout,
//       followed by a line "--".
//   settings_probe save-loop FILE
//       saves again and again, the fare folder alternating between "/a" and
//       a longer "/bbbb…", and prints "saving" once the first save is done.
#include "board/ui/BoardWindow.h"
#include "platform/ui/MessageBox.h"
#include "settings/core/OptionDefaults.h"
#include "settings/core/SettingsStore.h"

#include <QApplication>
#include <cstdio>
#include <cstring>

namespace {

int startAndExit(SettingsStore& settings, Options& options) {
    settings.load();
    options.folders.fareData = QStringLiteral("/after-exit");
    settings.save();
    return 0;
}

[[noreturn]] void saveLoop(SettingsStore& settings, Options& options) {
    const QString folders[] = {QStringLiteral("/a"), QStringLiteral("/") + QString(200, 'b')};
    for (unsigned round = 0;; ++round) {
        options.folders.fareData = folders[round % 2];
        settings.save();
        if (round == 0) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: settings_probe start-and-exit|save-loop FILE\n");
        return 2;
    }
    MessageBox::setHandler([](const MessageBox::Request& request) {
        std::printf("%s\n--\n", request.text.toUtf8().constData());
        std::fflush(stdout);
        return MessageBox::Answer::Ok;
    });
    BoardWindow board;
    Options options = OptionDefaults::design();
    CustomColors customColors{};
    CellFormats cellFormats{};
    WindowPlace boardPlace;
    SettingsStore::State state{&options, nullptr, &cellFormats, &boardPlace, &customColors};
    SettingsStore::Hooks hooks;
    hooks.report = [](const QString& text) { MessageBox::show(nullptr, text); };
    hooks.beforeSave = [&] {
        cellFormats = board.cellFormats();
        boardPlace = board.windowPlace();
    };
    hooks.cellsRestored = [&](const Options& stored) {
        board.showRestoredCells(cellFormats, stored);
    };
    hooks.boardPlaceRestored = [&] { board.setWindowPlace(boardPlace); };
    SettingsStore settings(state, std::move(hooks), QString::fromLocal8Bit(argv[2]));
    if (std::strcmp(argv[1], "save-loop") == 0)
        saveLoop(settings, options);
    return startAndExit(settings, options);
}
