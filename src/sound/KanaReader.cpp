#include "sound/KanaReader.h"

#include "sound/JapaneseNumber.h"

#include <QStringList>
#include <mecab.h>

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

// Replaces every run of ASCII digits by its spoken form.
QString readNumbers(const QString& text) {
    QString result;
    QString digits;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            digits += c;
            continue;
        }
        result += JapaneseNumber::reading(digits);
        digits.clear();
        result += c;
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

} // namespace

KanaReader::KanaReader() {
    // An empty resource file keeps /etc/mecabrc out of it.
    const QByteArray arguments = QByteArray("-r /dev/null -d ") + dictionaryDir;
    m_tagger = mecab_new2(arguments.constData());
}

KanaReader::~KanaReader() {
    if (m_tagger)
        mecab_destroy(m_tagger);
}

QString KanaReader::reading(const QString& text) const {
    const QString normal = text.normalized(QString::NormalizationForm_KC);
    if (!m_tagger)
        return readNumbers(normal);
    const QByteArray utf8 = normal.toUtf8();
    QString result;
    // The dictionary splits "230" into single digits; a run of digit
    // words is read as one number.
    QString digits;
    for (const mecab_node_t* node =
             mecab_sparse_tonode2(m_tagger, utf8.constData(), size_t(utf8.size()));
         node; node = node->next) {
        if (node->stat == MECAB_BOS_NODE || node->stat == MECAB_EOS_NODE)
            continue;
        const bool blankBefore = node->rlength > node->length;
        const QString surface = QString::fromUtf8(node->surface, node->length);
        if (isAsciiDigits(surface) && !blankBefore) {
            digits += surface;
            continue;
        }
        result += JapaneseNumber::reading(digits);
        digits.clear();
        // MeCab drops blanks before a word; keep them as pauses.
        if (blankBefore)
            result += u' ';
        if (isAsciiDigits(surface))
            digits = surface;
        else
            result += wordReading(surface, QString::fromUtf8(node->feature));
    }
    return result + JapaneseNumber::reading(digits);
}

QString KanaReader::wordReading(const QString& surface, const QString& feature) const {
    const QStringList fields = splitFeature(feature);
    if (fields.size() > pronunciationField && fields[pronunciationField] != u"*")
        return fields[pronunciationField];
    return readNumbers(surface);
}
