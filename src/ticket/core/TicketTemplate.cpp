/*
 * Turns a text with placeholders into a list of parts once, and builds the finished text from
 * those parts for each stop. parse() scans from left to right, collects plain characters in a
 * buffer and hands the inside of each brace pair to parsePlaceholder(). expand() then walks the
 * parts in order, looks up each field's value and pads it. Expanding changes nothing in the
 * template, so one parsed template serves any number of stops.
 */
#include "ticket/core/TicketTemplate.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>

namespace {

struct FieldName {
    const char* name;
    TicketTemplate::Field field;
};

// A new field needs a row here, with the array size raised to match, and a case in fieldValue().
// Names must be lower-case letters, since the placeholder syntax admits nothing else.
constexpr std::array<FieldName, 10> fieldNames{{
    {"stop", TicketTemplate::Field::Stop},
    {"date", TicketTemplate::Field::Date},
    {"year", TicketTemplate::Field::Year},
    {"month", TicketTemplate::Field::Month},
    {"day", TicketTemplate::Field::Day},
    {"time", TicketTemplate::Field::Time},
    {"route", TicketTemplate::Field::Route},
    {"ticket", TicketTemplate::Field::Ticket},
    {"row", TicketTemplate::Field::Row},
    {"company", TicketTemplate::Field::Company},
}};

constexpr int maxWidth = 64;

// Year, month and day of the two date forms a caller hands over
// (mm-dd-yyyy and yyyy/mm/dd); empty texts for anything else.
struct DateParts {
    QString year, month, day;
};

// The parts stay texts, so leading zeros survive: "03-05-2024" gives year "2024", month "03", day
// "05". The patterns check the shape and not the calendar.
DateParts splitDate(const QString& date) {
    static const QRegularExpression monthFirst(QStringLiteral("^(\\d{2})-(\\d{2})-(\\d{4})$"));
    static const QRegularExpression yearFirst(QStringLiteral("^(\\d{4})/(\\d{2})/(\\d{2})$"));
    if (const QRegularExpressionMatch m = monthFirst.match(date); m.hasMatch())
        return {m.captured(3), m.captured(1), m.captured(2)};
    if (const QRegularExpressionMatch m = yearFirst.match(date); m.hasMatch())
        return {m.captured(1), m.captured(2), m.captured(3)};
    return {};
}

void setWhy(QString* why, const QString& text) {
    if (why)
        *why = text;
}

} // namespace

std::optional<TicketTemplate> TicketTemplate::parse(const QString& text, QString* why) {
    TicketTemplate result;
    QString literal;
    auto flushLiteral = [&] {
        if (!literal.isEmpty())
            result.m_parts.append(Part{literal});
        literal.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Doubled braces are tested before single ones. In "{{{stop}}}" the first two braces give
        // a literal "{", the third opens the placeholder, the next "}" closes it and the last two
        // give a literal "}".
        const bool doubled = i + 1 < text.size() && text.at(i + 1) == c;
        if ((c == u'{' || c == u'}') && doubled) {
            literal += c;
            ++i;
        } else if (c == u'}') {
            setWhy(why, QStringLiteral("unpaired '}' in \"%1\"").arg(text));
            return std::nullopt;
        } else if (c == u'{') {
            // The nearest closing brace ends the placeholder, so "{a{b}" yields the inside "a{b",
            // which the syntax then refuses.
            const qsizetype close = text.indexOf(u'}', i + 1);
            if (close < 0) {
                setWhy(why, QStringLiteral("unclosed '{' in \"%1\"").arg(text));
                return std::nullopt;
            }
            Part part;
            if (!parsePlaceholder(text.mid(i + 1, close - i - 1), part, why))
                return std::nullopt;
            // The text gathered before the placeholder must be appended first, or the parts would
            // come out in the wrong order.
            flushLiteral();
            result.m_parts.append(part);
            // The loop's own step then moves past the closing brace.
            i = close;
        } else {
            literal += c;
        }
    }
    flushLiteral();
    return result;
}

bool TicketTemplate::parsePlaceholder(const QString& inside, Part& part, QString* why) {
    // The optional zero is given back when no digit would follow it. "03" splits into "0" and "3";
    // "10" has no zero flag and width 10; a lone "0" becomes width 0 and fails the range check
    // below.
    static const QRegularExpression syntax(QStringLiteral("^([a-z]+)(?::(0?)([0-9]{1,2}))?$"));
    const QRegularExpressionMatch m = syntax.match(inside);
    if (!m.hasMatch()) {
        setWhy(why, QStringLiteral("bad placeholder {%1}").arg(inside));
        return false;
    }
    const auto known = std::find_if(fieldNames.begin(), fieldNames.end(), [&](const FieldName& f) {
        return m.captured(1) == QLatin1String(f.name);
    });
    if (known == fieldNames.end()) {
        setWhy(why, QStringLiteral("unknown placeholder {%1}").arg(inside));
        return false;
    }
    part.isField = true;
    part.field = known->field;
    part.zeroPad = !m.captured(2).isEmpty();
    part.width = m.captured(3).isEmpty() ? 0 : m.captured(3).toInt();
    // A placeholder without a width keeps 0, which padded() treats as no padding. Only a written
    // width is checked, so "{row:0}" and "{row:65}" are refused.
    if (!m.captured(3).isEmpty() && (part.width < 1 || part.width > maxWidth)) {
        setWhy(why, QStringLiteral("width out of 1..%1 in {%2}").arg(maxWidth).arg(inside));
        return false;
    }
    return true;
}

QString TicketTemplate::expand(const TicketFields& fields, const QStringList& companies) const {
    QString out;
    for (const Part& part : m_parts)
        out += part.isField ? padded(part, fieldValue(part, fields, companies)) : part.literal;
    return out;
}

QString TicketTemplate::fieldValue(const Part& part, const TicketFields& fields,
                                   const QStringList& companies) {
    switch (part.field) {
    case Field::Stop:
        return fields.stopName;
    case Field::Date:
        return fields.dateText;
    case Field::Year:
        return splitDate(fields.dateText).year;
    case Field::Month:
        return splitDate(fields.dateText).month;
    case Field::Day:
        return splitDate(fields.dateText).day;
    case Field::Time:
        return fields.timeText;
    case Field::Route:
        return QString::number(fields.route);
    case Field::Ticket:
        return QString::number(fields.ticketNumber);
    case Field::Row:
        return QString::number(fields.row);
    case Field::Company:
        // QList::value() gives an empty text for an index outside the list, negative ones
        // included, so a ticket without a company prints nothing here.
        return companies.value(fields.companyIndex);
    }
    return QString();
}

// Returning early when the value is long enough also covers width 0 and keeps the fill count above
// zero. With width 3, "7" becomes "007" with zeros, or two spaces and "7" without.
QString TicketTemplate::padded(const Part& part, QString value) {
    if (value.size() >= part.width)
        return value;
    const qsizetype fill = part.width - value.size();
    if (!part.zeroPad)
        return QString(fill, u' ') + value;
    // Zeros go after a minus sign: -7 padded to three is "-07".
    const qsizetype signLength = value.startsWith(u'-') ? 1 : 0;
    value.insert(signLength, QString(fill, u'0'));
    return value;
}
