/*
 * Builds the forty label captions from a scheme number: the scheme picks label 1's words and the
 * number the count starts at.
 */
#include "board/core/TicketLabels.h"

namespace TicketLabels {

QString fullWidthNumber(int number, bool twoDigits) {
    QString digits = QString::number(number);
    if (twoDigits && digits.size() < 2)
        digits.prepend(u'0');
    for (QChar& c : digits) {
        // Shifts an ASCII digit to its full-width form, so 7 (0x37) becomes 0xFF17; a minus sign
        // stays as it is.
        if (c >= u'0' && c <= u'9')
            c = QChar(c.unicode() - u'0' + 0xFF10);
    }
    return digits;
}

std::array<std::optional<QString>, 40> captions(int scheme, bool twoDigits) {
    std::array<std::optional<QString>, 40> labels;
    if (scheme < 0 || scheme >= schemeCount)
        return labels;
    // Label 1's words for the schemes from 2 on, two schemes each.
    static const QString noTicket[] = {QStringLiteral("な し"), QStringLiteral("無 券"),
                                       QStringLiteral("券なし"), QStringLiteral("券無し"),
                                       QString()};
    int firstLabel = 1;
    int firstNumber = 1;
    if (scheme == 1) {
        firstNumber = 0;
    } else if (scheme >= 2) {
        // Scheme 5 gives (5 - 2) / 2 = 1, 「無 券」, and being odd it counts from 2 at label 2; scheme
        // 4 has the same words but counts from 1, so label 40 reads 39.
        labels[0] = noTicket[(scheme - 2) / 2];
        firstLabel = 2;
        firstNumber = scheme % 2 == 0 ? 1 : 2;
    }
    for (int label = firstLabel; label <= 40; ++label)
        labels[size_t(label - 1)] = fullWidthNumber(firstNumber + label - firstLabel, twoDigits);
    return labels;
}

} // namespace TicketLabels
