/*
 * Turns the board's options into a short list of column uses, at most one for the step sound and
 * one for the information digit, and words them for the editor. The constructor does all the
 * filtering; the text methods walk the list and match on the column number, so a column that
 * serves both uses gets two lines, the sound first. The names of the step sounds are kept beside
 * the list, because a use holds numbers only.
 */
#include "OptionColumns.h"

#include "BoardOptions.h"
#include "board/core/BoardInputs.h"
#include "settings/core/SettingsLocation.h"

#include <QFileInfo>
#include <QStringList>
#include <algorithm>

namespace {

constexpr int columnChoices = 150;
constexpr int cellChoices = 40;

const QString stepSoundCaption = QStringLiteral("送り・戻し時のサウンド");
const QString infoDigitCaption = QStringLiteral("情報用数字");

QString soundName(const QString& file) {
    return file.isEmpty() ? QStringLiteral("（なし）") : QFileInfo(file).fileName();
}

} // namespace

// The columns as the board reads them from the options; a choice past its
// list stands for a file the board would refuse, which labels nothing.
OptionColumns::OptionColumns(const Options& options) {
    // With `always` set the step sound does not hang on a column, so no column is labelled for it.
    // The raw option counts its choices from 0 and is tested with <, while the index of the
    // information column counts from 1 and is tested with <=: 149 is the last choice to pass the
    // first test, 150 the last column to pass the second.
    const BoardInputs board = BoardInputs::read(options, false);
    const StopStep::SoundOptions& step = board.stepSound;
    if (!step.always && options.sounds.step.column < columnChoices) {
        m_uses.append({Use::Kind::StepSound, step.flagColumn, 0});
        m_stepSounds = step.flagFiles;
    }
    const FareDisplay::InfoCell& info = board.display.dataColumn;
    if (info.shown && board.display.dataColumnIndex <= columnChoices && info.cell <= cellChoices)
        m_uses.append({Use::Kind::InfoDigit, board.display.dataColumnIndex, info.cell});
}

QString OptionColumns::boardSettingsPath() {
    SettingsLocation::Inputs inputs = SettingsLocation::ofThisProgram();
    // Installed beside the board, so a portable settings file beside it is
    // the board's, named after the board.
    inputs.programBaseName = QStringLiteral("fareboard");
    return SettingsLocation::choose(inputs).file;
}

OptionColumns OptionColumns::fromSettingsFile(const QString& path) {
    // Without options the result has no uses: captions and notes come out empty, and description()
    // falls back to its text for an unused column.
    const std::optional<Options> options = BoardOptions::read(path);
    return options ? OptionColumns(*options) : OptionColumns();
}

QString OptionColumns::useCaption(const Use& use) const {
    if (use.kind == Use::Kind::StepSound)
        return stepSoundCaption;
    return QStringLiteral("%1（%2コマ目）").arg(infoDigitCaption).arg(use.cell);
}

QString OptionColumns::useDescription(const Use& use) const {
    // The three sound names go into one arg() call, which fills its markers in a single pass.
    // Chained calls would also replace a marker such as %5 inside a file name.
    if (use.kind == Use::Kind::StepSound)
        return QStringLiteral("%1: 運賃データの %2 列目のデータが、「1」の場合 %3、「2」の場合 %4、"
                              "「3」の場合 %5（1～3以外の場合はサウンドは鳴りません）")
            .arg(stepSoundCaption)
            .arg(use.column)
            .arg(soundName(m_stepSounds[0]), soundName(m_stepSounds[1]),
                 soundName(m_stepSounds[2]));
    return QStringLiteral("%1の設定: データの %2 列目の値を、%3 コマ目に表示する。")
        .arg(infoDigitCaption)
        .arg(use.column)
        .arg(use.cell);
}

QString OptionColumns::caption(int column) const {
    QStringList lines;
    for (const Use& use : m_uses) {
        if (use.column == column)
            lines << useCaption(use);
    }
    return lines.join(u'\n');
}

QString OptionColumns::description(int column) const {
    QStringList lines;
    for (const Use& use : m_uses) {
        if (use.column == column)
            lines << useDescription(use);
    }
    if (!lines.isEmpty())
        return lines.join(u'\n');
    return QStringLiteral("データ %1 列目: オプションの「%2」（運賃データの…列目のデータが、）や"
                          "「%3の設定」（データの…列目の値を、）で選べる列。今の設定では"
                          "使われていません")
        .arg(column)
        .arg(stepSoundCaption, infoDigitCaption);
}

QString OptionColumns::valueNote(int column, int value) const {
    QStringList lines;
    for (const Use& use : m_uses) {
        if (use.column != column)
            continue;
        // An information digit shows whatever the value is; a step sound knows 1 to 3 alone, so
        // value 2 reads m_stepSounds[1] and value 0 gets the line for no sound.
        if (use.kind == Use::Kind::InfoDigit)
            lines << QStringLiteral("%1 コマ目に %2 と表示").arg(use.cell).arg(value);
        else if (value >= 1 && value <= 3)
            lines << QStringLiteral("「%1」の場合のサウンド: %2")
                         .arg(value)
                         .arg(soundName(m_stepSounds[size_t(value - 1)]));
        else
            lines << QStringLiteral("サウンドは鳴りません");
    }
    return lines.join(u'\n');
}

QString OptionColumns::summary() const {
    QStringList parts;
    // Columns 1..40 are the fares, edited as the ticket columns of the fares.
    for (const Use& use : m_uses) {
        // The one arg() fills both %1 markers: column 12 gives "12列（運賃の券12）", column 45 just
        // "45列".
        const QString where = use.column <= cellChoices
                                  ? QStringLiteral("%1列（運賃の券%1）").arg(use.column)
                                  : QStringLiteral("%1列").arg(use.column);
        parts << where + u' ' + useCaption(use);
    }
    return parts.join(QStringLiteral("、"));
}
