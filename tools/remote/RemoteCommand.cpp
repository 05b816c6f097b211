/*
 * Turns the words of the command line into one RemoteCommand, or refuses them with a message,
 * without contacting the board. parse chooses a helper by the first word and passes on the whole
 * list, so in the helpers index 0 is the verb and words.size() counts it. Verbs that act on the
 * board become a Call with a method name and arguments, which RemoteClient sends unchanged; the
 * types put into the argument list are therefore part of the agreement with the board.
 */
#include "RemoteCommand.h"

#include <QRegularExpression>
#include <algorithm>

// The limits told here, such as five digits for a route or 0.5 to 4 for the scale, are enforced in
// the parse helpers below and have to be changed together with them.
const char remoteUsageText[] =
    "使い方: fareboard-remote COMMAND [ARGS]\n"
    "\n"
    "  route ROUTE [SECTION] [--no-lamp-test]\n"
    "                           系統 (5 桁までの数字) と区間 (3 桁までの数字) を\n"
    "                           設定する (「リセット」と同じ)。--no-lamp-test で\n"
    "                           3 秒のランプテストを省く\n"
    "  forward | back           データ送り / データ戻し\n"
    "  goto N                   N 番目の停留所へ直接移る (その停留所のサウンドと\n"
    "                           放送だけを鳴らす)\n"
    "  clear on|off             表示消去\n"
    "  late-night on|off        深夜料金\n"
    "  backlight 0|1|2          バックライト (0 OFF, 1 ON1, 2 ON2)\n"
    "  broadcast next|back|stop 放送の送り / 戻し / 停止\n"
    "  stop-request             降車ボタン (「つぎ とまります」を点灯する)\n"
    "  terminal on|off          終点で停留所名の前に「終点」を表示する\n"
    "  chroma-key on [#RRGGBB] [shown|dimmed|hidden] | off\n"
    "                           クロマキー: ボードの外側の色 (既定 #00FF00) と\n"
    "                           未発光のセグメント (そのまま・暗く・消す)\n"
    "  status [--json]          系統・区間・停留所番号・停留所名を表示する\n"
    "  watch                    停留所が変わるたびに「番号<TAB>停留所名」を表示する\n"
    "  screenshot -o FILE.png [--scale S]\n"
    "                           運賃表示器を枠なしで PNG に保存する (S は 0.5～4、\n"
    "                           省くと表示中の倍率)\n"
    "  quit                     確認なしで終了する (設定は保存される)\n"
    "  --help                   この使い方を表示する\n"
    "  --version                バージョンを表示する\n"
    "\n"
    "終了コード: 0 完了, 1 ボードが受け付けなかった, 2 ボードが起動していない,\n"
    "            64 コマンドの誤り\n";

// Any kind but Version gets the usage. The version is joined to the text at compile time, so
// FAREBOARD_VERSION has to be a string literal.
QString RemoteCommand::printedText() const {
    if (kind == Kind::Version)
        return QStringLiteral("fareboard-remote バージョン " FAREBOARD_VERSION "\n");
    return QString::fromUtf8(remoteUsageText);
}

namespace {

// The comparison minds case, so "ON" gives nothing, like any other unknown word.
std::optional<bool> onOff(const QString& word) {
    if (word == u"on")
        return true;
    if (word == u"off")
        return false;
    return std::nullopt;
}

RemoteCommand call(const QString& method, QVariantList arguments = {}) {
    RemoteCommand command;
    command.kind = RemoteCommand::Kind::Call;
    command.method = method;
    command.arguments = std::move(arguments);
    return command;
}

// Lets a helper set the message and give up in one return statement. `error` is written without a
// test, so it has to point to a string.
std::optional<RemoteCommand> refuse(QString* error, const QString& text) {
    *error = text;
    return std::nullopt;
}

std::optional<RemoteCommand> parseSwitch(const QStringList& words, const QString& method,
                                         QString* error) {
    // A missing word, an extra word and a wrong word all become the same empty value, and so share
    // one message. "late-night on" passes and becomes SetLateNight with true.
    const std::optional<bool> on = words.size() == 2 ? onOff(words[1]) : std::nullopt;
    if (!on)
        return refuse(error, words[0] + QStringLiteral(" には on か off を付けてください"));
    return call(method, {*on});
}

std::optional<RemoteCommand> parseBroadcast(const QStringList& words, QString* error) {
    static const std::pair<const char16_t*, const char*> actions[] = {
        {u"next", "BroadcastNext"}, {u"back", "BroadcastBack"}, {u"stop", "BroadcastStop"}};
    if (words.size() == 2) {
        for (const auto& [word, method] : actions) {
            if (words[1] == QStringView(word))
                return call(QLatin1String(method));
        }
    }
    return refuse(error,
                  QStringLiteral("broadcast には next、back、stop のどれかを付けてください"));
}

std::optional<RemoteCommand> parseBacklight(const QStringList& words, QString* error) {
    static const QStringList modes = {QStringLiteral("0"), QStringLiteral("1"),
                                      QStringLiteral("2")};
    // The position in the list is the mode itself, so the order of `modes` matters. Comparing text
    // also refuses forms such as "01" or "+1", which a conversion to a number would let through.
    const int mode = words.size() == 2 ? int(modes.indexOf(words[1])) : -1;
    if (mode < 0)
        return refuse(error, QStringLiteral("backlight には 0、1、2 のどれかを付けてください"));
    return call(QStringLiteral("SetBacklight"), {mode});
}

// As many digits as the panel's displays take: one to five for the route,
// one to three for the section.
bool digits(const QString& word, int most) {
    // The empty word has to be refused here, because all_of is true for an empty range. The
    // comparison takes ASCII digits only; QChar::isDigit would also accept full-width ones.
    if (word.isEmpty() || word.size() > most)
        return false;
    return std::all_of(word.begin(), word.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The list is taken by value because the option is removed from it. That lets --no-lamp-test stand
// anywhere after the verb, while the count below sees only the verb, route and section.
std::optional<RemoteCommand> parseRoute(QStringList words, QString* error) {
    const bool noLampTest = words.removeAll(QStringLiteral("--no-lamp-test")) > 0;
    if (words.size() < 2 || words.size() > 3)
        return refuse(error, QStringLiteral("route には系統と、必要なら区間を付けてください"));
    if (!digits(words[1], 5))
        return refuse(error,
                      QStringLiteral("系統は 5 桁までの数字で指定してください: ") + words[1]);
    if (words.size() == 3 && !digits(words[2], 3))
        return refuse(error,
                      QStringLiteral("区間は 3 桁までの数字で指定してください: ") + words[2]);
    // Route and section go as text, so leading zeros such as in "007" survive. Without a section,
    // value(2) gives an empty string, and the call still carries two arguments.
    return call(noLampTest ? QStringLiteral("SetRouteWithoutLampTest") : QStringLiteral("SetRoute"),
                {words[1], words.value(2)});
}

std::optional<RemoteCommand> parseGoTo(const QStringList& words, QString* error) {
    bool number = false;
    // At most three digits reach toInt, so it cannot overflow, and signs are refused. "0" converts
    // but fails the test for 1 or more. Whether the route has such a stop is not checked here.
    const int row = words.size() == 2 && digits(words[1], 3) ? words[1].toInt(&number) : 0;
    if (!number || row < 1)
        return refuse(error,
                      QStringLiteral("goto には停留所の番号 (1 以上の数字) を付けてください"));
    return call(QStringLiteral("GoTo"), {row});
}

std::optional<RemoteCommand> parseScreenshot(const QStringList& words, QString* error) {
    RemoteCommand command;
    command.kind = RemoteCommand::Kind::Screenshot;
    for (int i = 1; i < words.size(); ++i) {
        // True when no word follows to serve as a value. In "screenshot -o" the -o is the last
        // word, so it drops to the refusal instead of reading past the end of the list.
        const bool last = i + 1 == words.size();
        if ((words[i] == u"-o" || words[i] == u"--output") && !last) {
            command.outputFile = words[++i];
        } else if (words[i] == u"--scale" && !last) {
            bool number = false;
            // The index has already moved to the value, so the message below quotes the number
            // given and not the option. Both limits are allowed themselves.
            command.scale = words[++i].toDouble(&number);
            if (!number || command.scale < 0.5 || command.scale > 4)
                return refuse(error,
                              QStringLiteral("--scale には 0.5 から 4 までの数を付けてください: ") +
                                  words[i]);
        } else {
            return refuse(
                error, QStringLiteral("screenshot に付けられるのは -o FILE と --scale S です: ") +
                           words[i]);
        }
    }
    // Catches an empty file name as well as a missing -o.
    if (command.outputFile.isEmpty())
        return refuse(error,
                      QStringLiteral("screenshot には -o と保存先のファイル名を付けてください"));
    return command;
}

std::optional<RemoteCommand> parseStatus(const QStringList& words, QString* error) {
    if (words.size() > 2 || (words.size() == 2 && words[1] != u"--json"))
        return refuse(error, QStringLiteral("status に付けられるのは --json だけです"));
    RemoteCommand command;
    command.kind = RemoteCommand::Kind::Status;
    // A second word other than --json was refused above, so the count alone decides.
    command.json = words.size() == 2;
    return command;
}

// The caller builds the finished command first; it is handed back only when the verb stands alone.
std::optional<RemoteCommand> parseAlone(const QStringList& words, RemoteCommand command,
                                        QString* error) {
    if (words.size() != 1)
        return refuse(error, words[0] + QStringLiteral(" には引数は要りません"));
    return command;
}

// chroma-key on [#RRGGBB] [shown|dimmed|hidden], or chroma-key off.
std::optional<RemoteCommand> parseChromaKey(const QStringList& words, QString* error) {
    // The position is the number sent to the board: shown 0, dimmed 1, hidden 2. Reordering the
    // list would change what the board is told.
    static const QStringList unlit = {QStringLiteral("shown"), QStringLiteral("dimmed"),
                                      QStringLiteral("hidden")};
    const std::optional<bool> on = words.size() >= 2 ? onOff(words[1]) : std::nullopt;
    QString color = QStringLiteral("#00FF00");
    int segments = 0;
    // Up to four words are allowed: the verb, on, a colour and a segment word; off has to stand
    // alone. Since has_value is tested first, *on is not read when empty.
    bool fine = on.has_value() && words.size() <= 4 && (*on || words.size() == 2);
    // Colour and segment word may come in either order, and a second one of the same sort replaces
    // the first. "chroma-key on hidden #ff8800" gives true, "#FF8800" and 2.
    for (int i = 2; fine && i < words.size(); ++i) {
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (hex.match(words[i]).hasMatch())
            color = words[i].toUpper();
        else if (unlit.contains(words[i]))
            segments = int(unlit.indexOf(words[i]));
        else
            fine = false;
    }
    if (!fine)
        return refuse(error, QStringLiteral("chroma-key には on [#RRGGBB] [shown|dimmed|hidden] "
                                            "か off を付けてください"));
    // off sends the default colour and 0 as well, so the method gets three arguments in both
    // cases.
    return call(QStringLiteral("SetChromaKey"), {*on, color, segments});
}

} // namespace

std::optional<RemoteCommand> RemoteCommand::parse(const QStringList& words, QString* error) {
    if (words.isEmpty())
        return refuse(error, QStringLiteral("コマンドがありません"));
    const QString& verb = words[0];
    // A command left at its defaults stands for help, so the default kind must not change without
    // changing this line. Words after the verb are ignored here and for the version.
    if (verb == u"--help" || verb == u"-h" || verb == u"help")
        return RemoteCommand{};
    if (verb == u"--version" || verb == u"-v") {
        RemoteCommand version;
        version.kind = Kind::Version;
        return version;
    }
    if (verb == u"route")
        return parseRoute(words, error);
    if (verb == u"forward")
        return parseAlone(words, call(QStringLiteral("Forward")), error);
    if (verb == u"back")
        return parseAlone(words, call(QStringLiteral("Back")), error);
    if (verb == u"clear")
        return parseSwitch(words, QStringLiteral("SetDisplayClear"), error);
    if (verb == u"late-night")
        return parseSwitch(words, QStringLiteral("SetLateNight"), error);
    if (verb == u"backlight")
        return parseBacklight(words, error);
    if (verb == u"broadcast")
        return parseBroadcast(words, error);
    if (verb == u"stop-request")
        return parseAlone(words, call(QStringLiteral("StopRequest")), error);
    if (verb == u"terminal")
        return parseSwitch(words, QStringLiteral("SetTerminalStop"), error);
    if (verb == u"chroma-key")
        return parseChromaKey(words, error);
    if (verb == u"status")
        return parseStatus(words, error);
    if (verb == u"goto")
        return parseGoTo(words, error);
    if (verb == u"quit")
        return parseAlone(words, call(QStringLiteral("Quit")), error);
    if (verb == u"screenshot")
        return parseScreenshot(words, error);
    if (verb == u"watch") {
        RemoteCommand watch;
        watch.kind = Kind::Watch;
        // Built by hand because call would make it a Call, yet it goes through the same check
        // against extra words.
        return parseAlone(words, watch, error);
    }
    return refuse(error, QStringLiteral("知らないコマンドです: ") + verb);
}
