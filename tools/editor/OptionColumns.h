#pragma once

#include "settings/core/Options.h"

#include <QList>
#include <QString>
#include <array>

// What the board's options make of a stop's data columns (1..150): the
// column whose value 1..3 picks the sound played on stepping to the stop,
// and the column shown as an information digit in a fare cell. Told in the
// options window's own captions, so the user finds the same words there.
class OptionColumns {
public:
    // One column the options use.
    struct Use {
        enum class Kind { StepSound, InfoDigit };
        Kind kind;
        int column; // 1..150
        int cell;   // the fare cell of an information digit, 1..40
    };

    // No options read: the board's first start, where no column is used.
    OptionColumns() = default;
    explicit OptionColumns(const Options& options);

    // The options of the settings file at `path`, read and never written:
    // a missing, unreadable or broken file gives the first start's options
    // without a word, as the editor only labels columns with them.
    static OptionColumns fromSettingsFile(const QString& path);
    // The settings file the board reads, found the way the board finds it.
    static QString boardSettingsPath();

    const QList<Use>& uses() const { return m_uses; }
    // The short name of what column `column` is used for, one line a use;
    // empty when it is not used.
    QString caption(int column) const;
    // A sentence for each use of the column, or how the options could use
    // a column they do not.
    QString description(int column) const;
    // What a value of the column does at the board; empty when nothing.
    QString valueNote(int column, int value) const;
    // Every use, on one line: "45列 送り・戻し時のサウンド、…".
    QString summary() const;

private:
    QString useCaption(const Use& use) const;
    QString useDescription(const Use& use) const;

    QList<Use> m_uses;
    std::array<QString, 3> m_stepSounds; // the sound for the value 1, 2, 3
};
