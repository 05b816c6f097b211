#pragma once

#include "sound/core/ReadingDictionary.h"

#include <QString>
#include <QStringList>

struct MecabLibrary;
struct mecab_model_t;
struct mecab_t;
struct mecab_lattice_t;

// Turns Japanese text into the katakana the speech voice reads. The voice
// reads kana only (a kanji is spoken as "Chinese letter"), drops
// full-width digits and reads the particle は as "ha"; so:
// - the text is brought to the normal form of SpeechText::normalized()
//   (NFKC, common forms of variant kanji, clock times);
// - phrases of the reading dictionaries (the shipped bus phrases, the
//   operator's readings.csv on top) are read as they say, the longest
//   entry first; MeCab still sees them as one word, so the words around
//   them keep their context (川端橋は: the は stays a particle, ワ);
// - MeCab with naist-jdic reads every other word by its pronunciation
//   (は -> ワ, 東京 -> トーキョー); numbers become their spoken form,
//   joined with their counter (30分 サンジュップン, 1,000円 センエン), and
//   so do kanji numerals before a counter (一丁目 イッチョーメ), where
//   MeCab has read them as a number and not as part of a name (六本木);
//   口 after a name is voiced (八重洲口 ヤエスグチ);
// - in words MeCab does not know, Latin letters are named the Japanese way
//   (JR ジェイアール), and a kanji takes its reading from KANJIDIC; a
//   kanji with no reading anywhere is left out and reported;
// - last, nothing the voice would read in English is left
//   (SpeechText::forVoice: symbols as words, letters by their names).
//
// A MeCab tagger is not thread-safe: use one reader on one thread.
class KanaReader {
public:
    // The dictionary folder; the system-wide MeCab configuration is not
    // trusted, it may name another dictionary or none.
    static constexpr const char* dictionaryDir = "/var/lib/mecab/dic/naist-jdic";

    // MeCab and the shipped list of bus phrases.
    KanaReader();
    ~KanaReader();
    KanaReader(const KanaReader&) = delete;
    KanaReader& operator=(const KanaReader&) = delete;

    // False when MeCab or its dictionary could not be loaded; MeCab itself
    // is loaded by the first reader.
    bool isValid() const { return m_mecabWorks; }

    // Closes MeCab's dictionary until the next reading. A reading maps
    // some ten megabytes of it (the kernel maps the pages around each one
    // looked up), and the pages of every reading add up while it stays
    // open; opening it again costs a fraction of a millisecond.
    void releaseDictionary();

    // The operator's entries, over the shipped list; replaces those set
    // before.
    void setOperatorDictionary(const ReadingDictionary& entries);

    // The reading of `text`. Characters that could not be read are left out
    // of it and added to `unread` (each once, in order). Without MeCab only
    // the dictionaries, numbers and letters are read.
    QString reading(const QString& text, QStringList* unread = nullptr) const;

    // `text` for an engine that reads kanji and gives accent itself (Open
    // JTalk): where this reader knows better than such an engine's
    // dictionary (an entry of the reading dictionaries, a number joined
    // with its counter, a voiced 口) the part is its katakana, the rest is
    // left as written, in the normal form of SpeechText::normalized():
    // "次は、十三です。" with the entry 十三 じゅうそう gives
    // "次は、ジューソーです。", "1丁目" gives "イッチョーメ".
    QString mixedReading(const QString& text) const;

    // A part of the text and its reading (the reader's own helpers build
    // them).
    struct Piece;

private:
    struct Span;
    QList<Piece> pieces(const QString& text, QStringList* unread) const;
    void readStretch(const QString& stretch, QList<Piece>& pieces, QStringList* unread) const;
    QList<Span> dictionarySpans(const QString& text) const;
    void readWithMecab(const QString& text, const QList<Span>& spans, QList<Piece>& pieces,
                       QStringList* unread) const;
    void readWithoutMecab(const QString& text, const QList<Span>& spans, QList<Piece>& pieces,
                          QStringList* unread) const;

    bool openMecab() const;

    const MecabLibrary* m_mecab = nullptr;
    bool m_mecabWorks = false;
    // Opened on demand by a reading, closed by releaseDictionary().
    mutable mecab_model_t* m_model = nullptr;
    mutable mecab_t* m_tagger = nullptr;
    mutable mecab_lattice_t* m_lattice = nullptr;
    ReadingDictionary m_dictionary;
};
