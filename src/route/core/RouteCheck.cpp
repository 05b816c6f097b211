/*
 * Collects the reasons a route's stops would be refused, as messages tied to a 1-based stop or,
 * with stop 0, to the whole route. stops() goes from cheap checks to costly ones: names, count,
 * then the encoded file's size and the board's own judgement of those bytes. notes() is separate
 * because a name the sign cuts does not stop the route from being saved.
 */
#include "route/core/RouteCheck.h"

#include "board/core/FareFile.h"
#include "controls/stopname/core/SignCut.h"
#include "platform/core/Cp932.h"

#include <limits>

namespace RouteCheck {

QString stopNameProblem(const QString& name) {
    QString why;
    const std::optional<QByteArray> bytes = Cp932::encode(name, &why);
    if (!bytes)
        return why;
    if (bytes->size() > maxNameBytes)
        return QStringLiteral("停留所名が長すぎます（%1 バイトまで、この名前は %2 バイト）")
            .arg(maxNameBytes)
            .arg(bytes->size());
    return {};
}

QString stopNameNote(const QString& name) {
    return SignCut::notice(name);
}

QString valueProblem(qlonglong value) {
    // The wide parameter lets 32768 arrive unnarrowed and be refused, while 32767 and -32768 pass.
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        return QStringLiteral("%1 は入りません（%2 から %3 まで）")
            .arg(value)
            .arg(std::numeric_limits<int16_t>::min())
            .arg(std::numeric_limits<int16_t>::max());
    return {};
}

std::vector<Problem> stops(const std::vector<FareRecord>& records, int16_t section) {
    std::vector<Problem> problems;
    for (size_t k = 0; k < records.size(); ++k) {
        const QString why = stopNameProblem(records[k].StopName);
        if (!why.isEmpty())
            problems.push_back({int(k + 1), why});
    }
    // An empty list passes here and is left to the encoder and the judgement below.
    if (records.size() > size_t(maxStops)) {
        problems.push_back({0, QStringLiteral("停留所は %1 までです（%2 あります）")
                                   .arg(maxStops)
                                   .arg(records.size())});
        return problems;
    }
    // A faulty name already tells why the file cannot be formed, so the whole-file checks wait
    // until every name passes.
    if (!problems.empty())
        return problems;
    QString why;
    const std::optional<QByteArray> bytes = FareFile::encode(records, &why);
    if (!bytes) {
        problems.push_back({0, why});
        return problems;
    }
    if (bytes->size() > FareFile::maxFileBytes) {
        problems.push_back({0, QStringLiteral("運賃データが %1 バイトになり、運賃表示器が読む "
                                              "%2 バイトを超えます。停留所名を短くしてください。")
                                   .arg(bytes->size())
                                   .arg(FareFile::maxFileBytes)});
        return problems;
    }
    // Judges the very bytes the encoder formed, so the answer covers the file's form as well as
    // its values.
    const FareLoadResult result = FareFile::judge(*bytes, section);
    if (!result.loaded())
        problems.push_back({0, result.message()});
    return problems;
}

std::vector<Problem> notes(const std::vector<FareRecord>& records) {
    std::vector<Problem> found;
    for (size_t k = 0; k < records.size(); ++k) {
        const QString note = stopNameNote(records[k].StopName);
        if (!note.isEmpty())
            found.push_back({int(k + 1), note});
    }
    return found;
}

} // namespace RouteCheck
