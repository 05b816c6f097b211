#pragma once

#include "ticket/core/TicketFields.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// A text with placeholders such as "{ticket:03}" or "{stop}", checked once
// when a plug-in is read so that drawing never meets a broken one.
//
// Syntax: "{name}" or "{name:W}" (padded on the left with spaces to W
// characters) or "{name:0W}" (padded with zeros), W from 1 to 64; "{{" and
// "}}" stand for literal braces. Longer values are never cut.
class TicketTemplate {
public:
    enum class Field { Stop, Date, Year, Month, Day, Time, Route, Ticket, Row, Company };

    // Nothing when the text has an unknown name, a bad width or an unpaired
    // brace; `why` (if given) then says what is wrong.
    static std::optional<TicketTemplate> parse(const QString& text, QString* why = nullptr);

    // The text for one stop; `companies` gives the name for the company index.
    QString expand(const TicketFields& fields, const QStringList& companies) const;

private:
    struct Part {
        QString literal; // used when `isField` is false
        bool isField = false;
        Field field = Field::Stop;
        int width = 0;
        bool zeroPad = false;
    };

    static QString fieldValue(const Part& part, const TicketFields& fields,
                              const QStringList& companies);
    static QString padded(const Part& part, QString value);
    static bool parsePlaceholder(const QString& inside, Part& part, QString* why);

    QList<Part> m_parts;
};
