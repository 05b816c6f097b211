#include "sound/core/KanaReader.h"

#include "sound/core/JapaneseNumber.h"
#include "sound/core/KanjiReadings.h"
#include "sound/core/MecabLibrary.h"
#include "sound/core/SpeechText.h"

#include <QVector>

// A stretch of the text that a dictionary entry reads, in characters.
struct KanaReader::Span {
    qsizetype begin = 0;
    qsizetype end = 0;
    QString reading;
};

// A part of the text as written (in the normal form) and its reading;
// `known` where the reader's own rules or dictionaries gave the reading.
struct KanaReader::Piece {
    QString written;
    QString kana;
    bool known = false;
};

namespace {

// In naist-jdic the ninth feature is the pronunciation; unknown words
// carry only seven features.
constexpr int pronunciationField = 8;

bool isAsciiDigits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool isKana(char32_t c) {
    return (c >= 0x3041 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF);
}

void noteUnread(QStringList* unread, const QString& character) {
    if (unread && !unread->contains(character))
        unread->append(character);
}

// A word no dictionary knows, character by character: digits as numbers,
// letters by their names, kana as they are, kanji by KANJIDIC (々 repeats
// the kanji before it); a kanji without a reading is left out.
QString spell(const QString& word, QStringList* unread) {
    QString result;
    QString digits;
    QString lastKanji;
    for (char32_t c : word.toUcs4()) {
        if (c >= U'0' && c <= U'9') {
            digits += QChar(c);
            continue;
        }
        result += JapaneseNumber::reading(digits);
        digits.clear();
        const QString character = QString::fromUcs4(&c, 1);
        if (const QString name = SpeechText::letterName(c); !name.isEmpty()) {
            result += name;
        } else if (isKana(c)) {
            result += SpeechText::toKatakana(character);
        } else if (c == U'々' && !lastKanji.isEmpty()) {
            result += lastKanji;
        } else if (SpeechText::isKanji(c)) {
            lastKanji = KanjiReadings::reading(c);
            if (lastKanji.isEmpty())
                noteUnread(unread, character);
            result += lastKanji;
        } else {
            result += character;
        }
    }
    return result + JapaneseNumber::reading(digits);
}

// MeCab's features are a CSV record: a field holding a comma (the entry
// for "," itself) is quoted.
QStringList splitFeature(const QString& feature) {
    QStringList fields(QString{});
    bool quoted = false;
    for (QChar c : feature) {
        if (c == u'"')
            quoted = !quoted;
        else if (c == u',' && !quoted)
            fields.append(QString{});
        else
            fields.last() += c;
    }
    return fields;
}

QString wordReading(const QString& surface, const QString& feature, QStringList* unread) {
    const QStringList fields = splitFeature(feature);
    if (fields.size() > pronunciationField && fields[pronunciationField] != u"*")
        return fields[pronunciationField];
    return spell(surface, unread);
}

// The UTF-8 byte offset of each character position of `text` (and of its
// end), as MeCab counts positions.
QVector<size_t> byteOffsets(const QString& text) {
    QVector<size_t> offsets(text.size() + 1, 0);
    size_t bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        offsets[i] = bytes;
        const char16_t c = text[i].unicode();
        if (QChar::isLowSurrogate(c))
            continue; // the pair's four bytes were counted at its first half
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : QChar::isHighSurrogate(c) ? 4 : 3;
    }
    offsets[text.size()] = bytes;
    return offsets;
}

// A number of one or more words (MeCab gives each digit or kanji numeral
// its own), read as one number, and the counter after it.
class NumberRun {
public:
    bool isEmpty() const { return m_written.isEmpty(); }
    // Digits and kanji numerals are numbers of their own (3千 is no one
    // number here); false when `word` does not go on this run.
    bool add(const QString& word, bool kanji, const QString& mecabReading) {
        if (!isEmpty() && kanji != m_kanji)
            return false;
        m_kanji = kanji;
        m_written += word;
        m_mecabReading += mecabReading;
        return true;
    }
    // The number joined with `counter`; no piece (empty kana) when the
    // counter does not change the reading (the run is then still pending).
    KanaReader::Piece takeWithCounter(const QString& counter) {
        const QString digits = m_kanji ? JapaneseNumber::kanjiDigits(m_written) : m_written;
        const QString joined = JapaneseNumber::withCounter(digits, counter);
        if (joined.isEmpty())
            return {};
        KanaReader::Piece piece{m_written + counter, joined, true};
        clear();
        return piece;
    }
    // The number alone: digits as this reader reads them, kanji as MeCab
    // read them.
    KanaReader::Piece take() {
        KanaReader::Piece piece{m_written,
                                m_kanji ? m_mecabReading : JapaneseNumber::reading(m_written)};
        clear();
        return piece;
    }

private:
    void clear() {
        m_written.clear();
        m_mecabReading.clear();
    }

    QString m_written;
    QString m_mecabReading;
    bool m_kanji = false;
};

// A word MeCab read as a number written in kanji (二, 十 in 二十三番); the
// 三 of 三田 or the 六 of 六本木 are inside a name's word.
bool isKanjiNumber(const QString& surface, const QStringList& fields) {
    if (fields.value(1) != u"数" || surface.isEmpty())
        return false;
    for (QChar c : surface) {
        if (!JapaneseNumber::isKanjiNumeral(c))
            return false;
    }
    return true;
}

// Adds `piece` unless it is empty (no text, or a run of no number).
void append(QList<KanaReader::Piece>& pieces, KanaReader::Piece piece) {
    if (!piece.written.isEmpty() || !piece.kana.isEmpty())
        pieces.append(std::move(piece));
}

// The pieces of a stretch from MeCab's words, in order: numbers gathered
// and joined with their counter, 口 voiced after a noun.
class PieceBuilder {
public:
    explicit PieceBuilder(QList<KanaReader::Piece>& pieces) : m_pieces(pieces) {}

    // A phrase of the reading dictionaries, one noun.
    void addEntry(const QString& written, const QString& reading, bool blankBefore) {
        append(m_pieces, m_number.take());
        addBlank(blankBefore);
        m_pieces.append({written, reading, true});
        m_afterNoun = true;
    }

    void addWord(const QString& surface, const QString& feature, bool blankBefore,
                 QStringList* unread) {
        const QStringList fields = splitFeature(feature);
        const bool digits = isAsciiDigits(surface);
        const bool kanji = !digits && isKanjiNumber(surface, fields);
        const QString numberReading = kanji ? wordReading(surface, feature, unread) : QString{};
        if (!blankBefore && !m_number.isEmpty()) {
            if ((digits || kanji) && m_number.add(surface, kanji, numberReading))
                return;
            if (!digits && !kanji && joinCounter(surface))
                return;
        }
        const bool afterNoun = m_afterNoun && !blankBefore;
        append(m_pieces, m_number.take());
        // MeCab drops blanks before a word; keep them as pauses.
        addBlank(blankBefore);
        m_afterNoun = false;
        if (digits || kanji) {
            m_number.add(surface, kanji, numberReading);
            return;
        }
        const QString kana = wordReading(surface, feature, unread);
        if (surface == u"口" && kana == u"クチ" && afterNoun && !m_pieces.isEmpty()) {
            KanaReader::Piece& name = m_pieces.last();
            name = {name.written + surface, name.kana + QStringLiteral("グチ"), true};
        } else {
            m_pieces.append({surface, kana});
        }
        m_afterNoun = fields.value(0) == u"名詞";
    }

    void finish() { append(m_pieces, m_number.take()); }

private:
    bool joinCounter(const QString& counter) {
        KanaReader::Piece joined = m_number.takeWithCounter(counter);
        if (joined.kana.isEmpty())
            return false;
        m_pieces.append(std::move(joined));
        m_afterNoun = false;
        return true;
    }

    void addBlank(bool blank) {
        if (blank)
            m_pieces.append({QStringLiteral(" "), QStringLiteral(" ")});
    }

    QList<KanaReader::Piece>& m_pieces;
    NumberRun m_number;
    // Whether the last word was a name or other noun, after which 口 is
    // voiced (八重洲口 ヤエスグチ, 橋本口 ハシモトグチ).
    bool m_afterNoun = false;
};

// Whether nothing has been read yet or the reading ends in a blank: a
// blank of the text is then no new pause.
bool endsInBlankOrNothing(const QList<KanaReader::Piece>& pieces) {
    for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece) {
        if (!piece->kana.isEmpty())
            return piece->kana.endsWith(u' ');
    }
    return true;
}

} // namespace

KanaReader::KanaReader()
    : m_mecab(MecabLibrary::get()), m_dictionary(ReadingDictionary::shipped()) {
    m_mecabWorks = openMecab();
    releaseDictionary();
}

KanaReader::~KanaReader() {
    // A reader kept until the end of the process outlives MeCab's own
    // static objects.
    if (LazyLibrary::exiting())
        return;
    releaseDictionary();
}

bool KanaReader::openMecab() const {
    if (m_tagger)
        return true;
    if (!m_mecab)
        return false;
    // An empty resource file keeps /etc/mecabrc out of it.
    const QByteArray arguments = QByteArray("-r /dev/null -d ") + dictionaryDir;
    m_model = m_mecab->mecab_model_new2(arguments.constData());
    if (m_model)
        m_lattice = m_mecab->mecab_model_new_lattice(m_model);
    if (m_lattice)
        m_tagger = m_mecab->mecab_model_new_tagger(m_model);
    return m_tagger != nullptr;
}

void KanaReader::releaseDictionary() {
    if (m_tagger)
        m_mecab->mecab_destroy(m_tagger);
    if (m_lattice)
        m_mecab->mecab_lattice_destroy(m_lattice);
    if (m_model)
        m_mecab->mecab_model_destroy(m_model);
    m_tagger = nullptr;
    m_lattice = nullptr;
    m_model = nullptr;
}

void KanaReader::setOperatorDictionary(const ReadingDictionary& entries) {
    m_dictionary = ReadingDictionary::shipped();
    m_dictionary.merge(entries);
}

QString KanaReader::reading(const QString& text, QStringList* unread) const {
    QString kana;
    for (const Piece& piece : pieces(text, unread))
        kana += piece.kana;
    return SpeechText::forVoice(kana, unread);
}

QString KanaReader::mixedReading(const QString& text) const {
    QString mixed;
    for (const Piece& piece : pieces(text, nullptr))
        mixed += piece.known ? piece.kana : piece.written;
    return mixed;
}

QList<KanaReader::Piece> KanaReader::pieces(const QString& text, QStringList* unread) const {
    // Blanks are pauses and part of no word: each stretch between them is
    // read on its own, and a blank in the text is one in the reading.
    // (MeCab cannot hold a dictionary phrase as one word right after a
    // blank, which it counts into the next word.)
    const QString normal = SpeechText::normalized(text);
    // Without its dictionary now (removed since the start), the reading
    // goes on with the reader's own dictionaries, as without MeCab.
    if (m_mecabWorks)
        openMecab();
    QList<Piece> result;
    qsizetype start = 0;
    while (start < normal.size()) {
        if (normal[start].isSpace()) {
            if (!endsInBlankOrNothing(result))
                result.append({QStringLiteral(" "), QStringLiteral(" ")});
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < normal.size() && !normal[end].isSpace())
            ++end;
        readStretch(normal.mid(start, end - start), result, unread);
        start = end;
    }
    return result;
}

void KanaReader::readStretch(const QString& stretch, QList<Piece>& pieces,
                             QStringList* unread) const {
    const QList<Span> spans = dictionarySpans(stretch);
    if (!m_tagger)
        readWithoutMecab(stretch, spans, pieces, unread);
    else
        readWithMecab(stretch, spans, pieces, unread);
}

QList<KanaReader::Span> KanaReader::dictionarySpans(const QString& text) const {
    QList<Span> spans;
    for (qsizetype position = 0; position < text.size();) {
        const ReadingDictionary::Match match = m_dictionary.longestMatch(text, position);
        if (match.length == 0) {
            ++position;
            continue;
        }
        spans.append({position, position + match.length, match.reading});
        position += match.length;
    }
    return spans;
}

void KanaReader::readWithMecab(const QString& text, const QList<Span>& spans, QList<Piece>& pieces,
                               QStringList* unread) const {
    const QByteArray utf8 = text.toUtf8();
    const QVector<size_t> offsets = byteOffsets(text);
    m_mecab->mecab_lattice_clear(m_lattice);
    m_mecab->mecab_lattice_set_sentence2(m_lattice, utf8.constData(), size_t(utf8.size()));
    // Each dictionary phrase is one noun to MeCab, whatever it would split
    // it into.
    QVector<const Span*> spanAtByte(utf8.size() + 1, nullptr);
    for (const Span& span : spans) {
        const size_t begin = offsets[span.begin];
        const size_t end = offsets[span.end];
        m_mecab->mecab_lattice_set_boundary_constraint(m_lattice, begin, MECAB_TOKEN_BOUNDARY);
        m_mecab->mecab_lattice_set_boundary_constraint(m_lattice, end, MECAB_TOKEN_BOUNDARY);
        for (size_t inside = begin + 1; inside < end; ++inside)
            m_mecab->mecab_lattice_set_boundary_constraint(m_lattice, inside, MECAB_INSIDE_TOKEN);
        m_mecab->mecab_lattice_set_feature_constraint(m_lattice, begin, end, "名詞");
        spanAtByte[qsizetype(begin)] = &span;
    }
    if (!m_mecab->mecab_parse_lattice(m_tagger, m_lattice)) {
        readWithoutMecab(text, spans, pieces, unread);
        return;
    }

    PieceBuilder builder(pieces);
    size_t skipUntil = 0;
    for (const mecab_node_t* node = m_mecab->mecab_lattice_get_bos_node(m_lattice); node;
         node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        const size_t offset = size_t(node->surface - utf8.constData());
        if (offset < skipUntil)
            continue;
        const bool blankBefore = node->rlength > node->length;
        if (const Span* span = spanAtByte.value(qsizetype(offset))) {
            builder.addEntry(text.mid(span->begin, span->end - span->begin), span->reading,
                             blankBefore);
            skipUntil = offsets[span->end];
            continue;
        }
        builder.addWord(QString::fromUtf8(node->surface, node->length),
                        QString::fromUtf8(node->feature), blankBefore, unread);
    }
    builder.finish();
}

void KanaReader::readWithoutMecab(const QString& text, const QList<Span>& spans,
                                  QList<Piece>& pieces, QStringList* unread) const {
    qsizetype position = 0;
    for (const Span& span : spans) {
        const QString before = text.mid(position, span.begin - position);
        append(pieces, {before, spell(before, unread)});
        pieces.append({text.mid(span.begin, span.end - span.begin), span.reading, true});
        position = span.end;
    }
    const QString rest = text.mid(position);
    append(pieces, {rest, spell(rest, unread)});
}
