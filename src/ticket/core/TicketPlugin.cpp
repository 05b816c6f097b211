/*
 * Reads a ticket plug-in from JSON bytes and either yields a fully checked plug-in or a single
 * line saying why it was refused. The header values are tested first, then the elements, the
 * companies and last the capability fields, since the barcode count may be derived from the
 * elements. All steps share one error string: empty means all is well so far, and the first
 * complaint written to it stays. A partly read plug-in is therefore dropped, never returned.
 */
#include "ticket/core/TicketPlugin.h"

#include "platform/core/OutsideFile.h"
#include "ticket/core/BarcodeSymbology.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

namespace {

// Reads typed values out of one JSON object and keeps the first complaint,
// so a long chain of reads can be checked once at its end.
class FieldReader {
public:
    // The error string must be empty when the reader is made, since ok() looks at nothing else;
    // text left from before would count as a failure of this object.
    FieldReader(const QJsonObject& object, QString context, QString& error)
        : m_object(object), m_context(std::move(context)), m_error(error) {}

    bool ok() const { return m_error.isEmpty(); }

    // Only an absent key takes the fallback; an explicit null is refused like any other wrong
    // type. The fallback is returned as it is, without a check against low and high.
    int integer(const char* key, int low, int high, std::optional<int> fallback = std::nullopt) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined() && fallback)
            return *fallback;
        // Anything but a number becomes NaN here. 12 and 12.0 pass, while 12.5 fails because floor
        // gives 12.
        const double d = value.toDouble(std::nan(""));
        if (!value.isDouble() || std::floor(d) != d || d < low || d > high)
            fail(QStringLiteral("%1 must be a whole number from %2 to %3")
                     .arg(key)
                     .arg(low)
                     .arg(high));
        // The cast is reached only when the checks above have passed, so the value fits an int.
        // After a failure, this one or an earlier one, low stands in and lets the caller read on
        // with a value in range.
        return ok() ? static_cast<int>(d) : low;
    }

    // An absent key means false. The numbers 0 and 1 are refused, as only JSON's true and false
    // count.
    bool flag(const char* key) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isBool())
            fail(QStringLiteral("%1 must be true or false").arg(key));
        return value.toBool(false);
    }

    // Without a fallback the key is required: an undefined value is no string and so fails. After
    // a failure the result is an empty text.
    QString text(const char* key, std::optional<QString> fallback = std::nullopt) {
        const QJsonValue value = m_object.value(QLatin1String(key));
        if (value.isUndefined() && fallback)
            return *fallback;
        if (!value.isString())
            fail(QStringLiteral("%1 must be a text").arg(key));
        return value.toString();
    }

    TicketTemplate pattern(const char* key, bool allowEmpty) {
        const QString source = text(key);
        if (!ok())
            return {};
        if (!allowEmpty && source.isEmpty()) {
            fail(QStringLiteral("%1 must not be empty").arg(key));
            return {};
        }
        QString why;
        std::optional<TicketTemplate> parsed = TicketTemplate::parse(source, &why);
        // The parser's own reason is passed on, with the context put in front by fail().
        if (!parsed)
            fail(why);
        return parsed.value_or(TicketTemplate());
    }

    // Width and height start at 1 and a failed read also gives at least 1, so the result is never
    // an empty rectangle.
    QRect rect() {
        const int x = integer("x", 0, TicketPlugin::maxPixels);
        const int y = integer("y", 0, TicketPlugin::maxPixels);
        const int w = integer("width", 1, TicketPlugin::maxPixels);
        const int h = integer("height", 1, TicketPlugin::maxPixels);
        return QRect(x, y, w, h);
    }

    // Later complaints are often consequences of the first, so they are ignored. The ": " also
    // keeps the error non-empty when the reason itself is empty, which ok() relies on.
    void fail(const QString& what) {
        if (ok())
            m_error = m_context + QStringLiteral(": ") + what;
    }

private:
    // A copy, because readElement() passes a temporary object.
    QJsonObject m_object;
    QString m_context;
    // Refers to the caller's string, which must outlive the reader; this is how parse() sees
    // failures after the reads.
    QString& m_error;
};

Qt::Alignment alignment(FieldReader& reader) {
    const QString name = reader.text("align", QStringLiteral("left"));
    if (name == QLatin1String("left"))
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (name == QLatin1String("center"))
        return Qt::AlignHCenter | Qt::AlignVCenter;
    if (name == QLatin1String("right"))
        return Qt::AlignRight | Qt::AlignVCenter;
    // A value that is no text also ends up here, but the complaint text() has already made is the
    // one that stays.
    reader.fail(QStringLiteral("align must be left, center or right"));
    return {};
}

void readText(FieldReader& reader, TicketElement& e) {
    e.rect = reader.rect();
    // Empty text is allowed here, unlike a barcode's data, which must hold something to encode.
    e.text = reader.pattern("text", true);
    e.face = reader.text("face", QStringLiteral("ＭＳ ゴシック"));
    e.pixelSize = reader.integer("size", 1, 512, 12);
    e.bold = reader.flag("bold");
    e.inverse = reader.flag("inverse");
    e.align = alignment(reader);
}

void readLine(FieldReader& reader, TicketElement& e) {
    const int x1 = reader.integer("x1", 0, TicketPlugin::maxPixels);
    const int y1 = reader.integer("y1", 0, TicketPlugin::maxPixels);
    const int x2 = reader.integer("x2", 0, TicketPlugin::maxPixels);
    const int y2 = reader.integer("y2", 0, TicketPlugin::maxPixels);
    e.line = QLine(x1, y1, x2, y2);
    e.lineWidth = reader.integer("lineWidth", 1, 64, 1);
}

void readBox(FieldReader& reader, TicketElement& e) {
    e.rect = reader.rect();
    e.lineWidth = reader.integer("lineWidth", 1, 64, 1);
    e.filled = reader.flag("filled");
}

void readBarcode(FieldReader& reader, TicketElement& e) {
    const QString name = reader.text("symbology");
    // Names match exactly, including case: "CODE128" is found, "code128" is unknown.
    const std::optional<int> id = BarcodeSymbology::fromName(name);
    if (reader.ok() && !id)
        reader.fail(QStringLiteral("unknown symbology \"%1\"").arg(name));
    // The 0 is left only when the reader has already failed, and readElement() then discards the
    // element.
    e.symbology = id.value_or(0);
    e.text = reader.pattern("data", false);
    e.rect = reader.rect();
    e.showText = reader.flag("showText");
}

// Only the keys belonging to the element's type are read; others are ignored. The index counts
// from 0, so a complaint about the first entry reads "element 0".
std::optional<TicketElement> readElement(const QJsonValue& value, int index, QString& error) {
    const QString context = QStringLiteral("element %1").arg(index);
    if (!value.isObject()) {
        error = context + QStringLiteral(": not an object");
        return std::nullopt;
    }
    FieldReader reader(value.toObject(), context, error);
    const QString type = reader.text("type");
    TicketElement e;
    if (type == QLatin1String("text")) {
        e.kind = TicketElement::Kind::Text;
        readText(reader, e);
    } else if (type == QLatin1String("line")) {
        e.kind = TicketElement::Kind::Line;
        readLine(reader, e);
    } else if (type == QLatin1String("box")) {
        e.kind = TicketElement::Kind::Box;
        readBox(reader, e);
    } else if (type == QLatin1String("barcode")) {
        e.kind = TicketElement::Kind::Barcode;
        readBarcode(reader, e);
    } else {
        // A missing type arrives here as an empty text, with the complaint from text() already
        // recorded and kept.
        reader.fail(QStringLiteral("unknown type \"%1\"").arg(type));
    }
    return reader.ok() ? std::optional(e) : std::nullopt;
}

// The list is required but may be empty. Reading stops at the first bad element, so each element
// starts with an empty error string.
std::optional<QList<TicketElement>> readElements(const QJsonValue& value, QString& error) {
    if (!value.isArray() || value.toArray().size() > TicketPlugin::maxElements) {
        error =
            QStringLiteral("elements must be a list of at most %1").arg(TicketPlugin::maxElements);
        return std::nullopt;
    }
    QList<TicketElement> elements;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        std::optional<TicketElement> e = readElement(array.at(i), static_cast<int>(i), error);
        if (!e)
            return std::nullopt;
        elements.append(*e);
    }
    return elements;
}

std::optional<QStringList> readCompanies(const QJsonValue& value, QString& error) {
    if (value.isUndefined())
        return QStringList();
    // Gives an empty array for a value of another type; the loop then does nothing and the
    // isArray() test below brings the refusal.
    const QJsonArray array = value.toArray();
    bool allTexts = value.isArray() && array.size() <= TicketPlugin::maxCompanies;
    QStringList names;
    for (const QJsonValue& name : array) {
        allTexts = allTexts && name.isString();
        names.append(name.toString());
    }
    if (!allTexts) {
        error = QStringLiteral("companies must be a list of at most %1 texts")
                    .arg(TicketPlugin::maxCompanies);
        return std::nullopt;
    }
    return names;
}

// Serves as the default for BarcodeCount: a file with two barcode elements and no such key reports
// 2.
int barcodeElementCount(const QList<TicketElement>& elements) {
    return static_cast<int>(std::count_if(elements.begin(), elements.end(), [](const auto& e) {
        return e.kind == TicketElement::Kind::Barcode;
    }));
}

// The capability fields; the barcode details count only for a plug-in that
// prints barcodes and stay zero otherwise.
PluginInfo readInfo(FieldReader& reader, const QList<TicketElement>& elements) {
    PluginInfo info;
    // Taken from the constant, as parse() has already refused a file with any other version.
    info.InfoHeader = TicketPlugin::formatVersion;
    info.PreviewWidth = reader.integer("PreviewWidth", 1, TicketPlugin::maxPixels);
    info.PreviewHeight = reader.integer("PreviewHeight", 1, TicketPlugin::maxPixels);
    // The flags are stored as 1 or 0, which is what PluginCapabilities::lines() compares with.
    info.CanPrintDate = reader.flag("CanPrintDate");
    info.CanPrintTime = reader.flag("CanPrintTime");
    info.CanPrintRoute = reader.flag("CanPrintRoute");
    info.CanPrintStopName = reader.flag("CanPrintStopName");
    info.CanPrintBarcode = reader.flag("CanPrintBarcode");
    if (info.CanPrintBarcode) {
        constexpr int most = std::numeric_limits<qint32>::max();
        info.BarcodeCount = reader.integer("BarcodeCount", 1, 99, barcodeElementCount(elements));
        info.RouteRangeMax = reader.integer("RouteRangeMax", 1, most, 1);
        info.BarcodeRouteMethod = reader.integer("BarcodeRouteMethod", 0, 1, 0);
        info.StopRangeFrom = reader.integer("StopRangeFrom", 0, most, 0);
        // StopRangeFrom must be read first, as it is both the lower limit and the default here.
        // With a start of 5, an absent end becomes 5 and an end of 3 is refused, so the range
        // never runs backwards.
        info.StopRangeTo =
            reader.integer("StopRangeTo", info.StopRangeFrom, most, info.StopRangeFrom);
    }
    return info;
}

} // namespace

std::optional<TicketPlugin> TicketPlugin::load(const QString& path, QString* why) {
    QByteArray bytes;
    const OutsideFile::Outcome outcome = OutsideFile::read(path, maxFileBytes, bytes);
    // Tested ahead of the general failure so that an oversized file gets its own message; every
    // other failure is reported as a file that cannot be opened.
    if (outcome.failure == OutsideFile::Failure::TooLarge) {
        if (why)
            *why = QStringLiteral("larger than %1 bytes").arg(maxFileBytes);
        return std::nullopt;
    }
    if (!outcome.ok()) {
        if (why)
            *why = QStringLiteral("cannot open \"%1\"").arg(path);
        return std::nullopt;
    }
    return parse(bytes, why);
}

std::optional<TicketPlugin> TicketPlugin::parse(QByteArrayView json, QString* why) {
    QString error;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json.toByteArray(), &parseError);
    // Empty when the document is no object; the first test below then refuses it before any key
    // matters.
    const QJsonObject root = document.object();
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        error = QStringLiteral("not a JSON object: ") + parseError.errorString();
    else if (root.value(QLatin1String("signature")).toString() != signature)
        error = QStringLiteral("signature is not \"%1\"").arg(signature);
    else if (root.value(QLatin1String("InfoHeader")) != QJsonValue(formatVersion))
        error = QStringLiteral("InfoHeader is not format version %1").arg(formatVersion);

    TicketPlugin plugin;
    std::optional<QList<TicketElement>> elements;
    std::optional<QStringList> companies;
    // Each stage runs only while the error is empty, so the earliest problem is the one reported.
    if (error.isEmpty())
        elements = readElements(root.value(QLatin1String("elements")), error);
    if (error.isEmpty())
        companies = readCompanies(root.value(QLatin1String("companies")), error);
    if (error.isEmpty()) {
        FieldReader reader(root, QStringLiteral("plug-in"), error);
        // Both optionals hold a value here: the two readers set the error whenever they return
        // nothing, and that would have skipped this block.
        plugin.m_elements = *elements;
        plugin.m_companies = *companies;
        plugin.m_info = readInfo(reader, plugin.m_elements);
        // Derived from the list rather than read from the file, so the count cannot disagree with
        // the names: no companies give 0, three give 3.
        plugin.m_info.CompanyNameSwitch = static_cast<qint32>(plugin.m_companies.size());
        // Text boxes keep line breaks as LF; a CR LF written by a Windows
        // editor is the same break.
        plugin.m_remarks =
            reader.text("remarks", QString()).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
    // The reader above writes into this same string, so a bad capability field or remarks value is
    // caught here as well.
    if (!error.isEmpty()) {
        if (why)
            *why = error;
        return std::nullopt;
    }
    return plugin;
}

// Works for a text and for a barcode's data alike, as both are kept in the element's text. The
// element does not hold the company names, so the plug-in supplies its own list.
QString TicketPlugin::expand(const TicketElement& element, const TicketFields& fields) const {
    return element.text.expand(fields, m_companies);
}
