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

// Runs of digits, read as one number, and the counter after them.
class NumberRun {
public:
    void add(const QString& digits) { m_digits += digits; }
    bool isEmpty() const { return m_digits.isEmpty(); }
    // The number joined with `counter`; empty when the counter does not
    // change the reading (the run is then still pending).
    QString takeWithCounter(const QString& counter) {
        const QString joined = JapaneseNumber::withCounter(m_digits, counter);
        if (!joined.isEmpty())
            m_digits.clear();
        return joined;
    }
    QString take() {
        const QString spoken = JapaneseNumber::reading(m_digits);
        m_digits.clear();
        return spoken;
    }

private:
    QString m_digits;
};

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
    // Blanks are pauses and part of no word: each stretch between them is
    // read on its own, and a blank in the text is one in the reading.
    // (MeCab cannot hold a dictionary phrase as one word right after a
    // blank, which it counts into the next word.)
    const QString normal = SpeechText::normalized(text);
    // Without its dictionary now (removed since the start), the reading
    // goes on with the reader's own dictionaries, as without MeCab.
    if (m_mecabWorks)
        openMecab();
    QString result;
    qsizetype start = 0;
    while (start < normal.size()) {
        if (normal[start].isSpace()) {
            if (!result.isEmpty() && !result.endsWith(u' '))
                result += u' ';
            ++start;
            continue;
        }
        qsizetype end = start;
        while (end < normal.size() && !normal[end].isSpace())
            ++end;
        result += readStretch(normal.mid(start, end - start), unread);
        start = end;
    }
    return SpeechText::forVoice(result, unread);
}

QString KanaReader::readStretch(const QString& stretch, QStringList* unread) const {
    const QList<Span> spans = dictionarySpans(stretch);
    if (!m_tagger)
        return readWithoutMecab(stretch, spans, unread);
    return readWithMecab(stretch, spans, unread);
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

QString KanaReader::readWithMecab(const QString& text, const QList<Span>& spans,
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
    if (!m_mecab->mecab_parse_lattice(m_tagger, m_lattice))
        return readWithoutMecab(text, spans, unread);

    QString result;
    NumberRun number;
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
            result += number.take();
            if (blankBefore)
                result += u' ';
            result += span->reading;
            skipUntil = offsets[span->end];
            continue;
        }
        const QString surface = QString::fromUtf8(node->surface, node->length);
        if (isAsciiDigits(surface) && !blankBefore) {
            number.add(surface);
            continue;
        }
        if (!number.isEmpty() && !blankBefore) {
            const QString joined = number.takeWithCounter(surface);
            if (!joined.isEmpty()) {
                result += joined;
                continue;
            }
        }
        result += number.take();
        // MeCab drops blanks before a word; keep them as pauses.
        if (blankBefore)
            result += u' ';
        if (isAsciiDigits(surface))
            number.add(surface);
        else
            result += wordReading(surface, QString::fromUtf8(node->feature), unread);
    }
    return result + number.take();
}

QString KanaReader::readWithoutMecab(const QString& text, const QList<Span>& spans,
                                     QStringList* unread) const {
    QString result;
    qsizetype position = 0;
    for (const Span& span : spans) {
        result += spell(text.mid(position, span.begin - position), unread);
        result += span.reading;
        position = span.end;
    }
    return result + spell(text.mid(position), unread);
}
