#pragma once

#include <QString>

struct mecab_t;

// Turns Japanese text into the katakana the speech voice can read. The
// voice reads kana only (a kanji is spoken as "Chinese letter"), drops
// full-width digits and reads the particle は as "ha"; so the text is
// NFKC-normalised, split into words by MeCab with the naist-jdic
// dictionary, and each word replaced by its pronunciation (は -> ワ,
// 東京 -> トーキョー). Numbers become their spoken form; words the dictionary
// does not know, punctuation and Latin text stay as written.
//
// A MeCab tagger is not thread-safe: use one reader on one thread.
class KanaReader {
public:
    // The dictionary folder; the system-wide MeCab configuration is not
    // trusted, it may name another dictionary or none.
    static constexpr const char* dictionaryDir = "/var/lib/mecab/dic/naist-jdic";

    KanaReader();
    ~KanaReader();
    KanaReader(const KanaReader&) = delete;
    KanaReader& operator=(const KanaReader&) = delete;

    // False when MeCab or its dictionary could not be loaded.
    bool isValid() const { return m_tagger != nullptr; }

    // The reading of `text`; the normalised text itself when not valid.
    QString reading(const QString& text) const;

private:
    QString wordReading(const QString& surface, const QString& feature) const;

    mecab_t* m_tagger = nullptr;
};
