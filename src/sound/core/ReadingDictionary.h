#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVector>

class QDataStream;

// Written forms and how the announcement voice says them: the list of bus
// announcement phrases shipped with the program, and the operator's own
// `readings.csv` for stop and place names.
//
// The file is UTF-8 CSV, one entry a line: `表記,読み`, the reading in
// hiragana or katakana; `#` starts a comment, blank lines are skipped.
// Entries are kept in the normal form of SpeechText::normalized(), the
// reading in katakana, so that a text is matched in that form.
//
// A plain value, cheap to copy (the table is shared until changed).
class ReadingDictionary {
public:
    static constexpr const char* fileName = "readings.csv";
    // Larger files are refused whole.
    static constexpr qint64 maxFileBytes = 4 * 1024 * 1024;

    struct Match {
        qsizetype length = 0; // characters of the text taken; 0: no entry
        QString reading;      // katakana
    };

    // One entry as the file writes it.
    struct Entry {
        QString written;
        QString reading;
        bool operator==(const Entry&) const = default;
    };

    // The entries of a file's bytes in file order; each malformed line is
    // skipped and reported as parse() does. Comments are not kept.
    static QVector<Entry> entriesOf(const QByteArray& bytes, const QString& fileName,
                                    QStringList* problems = nullptr);
    // Why an entry cannot be used (empty when it can): no written form, or a
    // reading that is not kana.
    static QString entryProblem(const Entry& entry);
    // The file form of `entries`: UTF-8, one "表記,読み" a line, a field in
    // double quotes when it holds a comma, a quote or a "#", or starts with
    // U+FEFF (which would read as a byte-order mark). entriesOf() gives
    // back the same entries, for entries it could have read.
    static QByteArray write(const QVector<Entry>& entries);
    // The dictionary of `entries`; those with a problem are left out.
    static ReadingDictionary of(const QVector<Entry>& entries);

    // The phrases of bus announcements (お降りの方 オオリノカタ, …).
    static const ReadingDictionary& shipped();

    // The entries of a file's text. Each malformed line is skipped and adds
    // one Japanese message naming `fileName` and the line to `problems`.
    static ReadingDictionary parse(const QString& text, const QString& fileName,
                                   QStringList* problems = nullptr);
    // The file at `path`; a missing file is an empty dictionary and no
    // problem, an unreadable or oversized one a problem.
    static ReadingDictionary load(const QString& path, QStringList* problems = nullptr);

    // The operator's entries for a broadcast-data folder: readings.csv of
    // the user's configuration folder, then that of `broadcastFolder`
    // (found without regard to letter case), whose entries win.
    static ReadingDictionary loadOperator(const QString& broadcastFolder,
                                          QStringList* problems = nullptr);
    // ~/.config/fareboard/readings.csv (the platform's configuration folder).
    static QString userFile();
    // The readings.csv of `folder` without regard to letter case; empty when
    // there is none.
    static QString folderFile(const QString& folder);

    // Adds or replaces one entry; false (nothing added) when the written
    // form is empty or the reading is not kana.
    bool add(const QString& written, const QString& reading);
    // Adds the entries of `other`; where both have a written form, the
    // reading of `other` wins.
    void merge(const ReadingDictionary& other);

    // The longest entry that starts at `position` of `text` (a text in the
    // normal form). An entry never takes part of a number: one that begins
    // with a numeral (digit or kanji) matches only where a number begins,
    // one that ends with a numeral only where the number ends, with no
    // counter after it (十三 reads in 十三駅, not in 二十三, 百十三円, 十三時).
    Match longestMatch(QStringView text, qsizetype position) const;
    // The reading of exactly `written` (any form); empty when none.
    QString reading(const QString& written) const;

    qsizetype size() const { return m_readings.size(); }
    bool isEmpty() const { return m_readings.isEmpty(); }

    // The dictionary as it is held, for another process of the program
    // (the English voice's helper): read back, it is the same table, with
    // nothing normalised again.
    friend QDataStream& operator<<(QDataStream& out, const ReadingDictionary& dictionary);
    friend QDataStream& operator>>(QDataStream& in, ReadingDictionary& dictionary);

private:
    void index(const QString& written);

    QHash<QString, QString> m_readings;
    // Written forms by their first character, longest first.
    QHash<QChar, QVector<QString>> m_byFirst;
};
