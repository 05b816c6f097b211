// Loading a full 301-stop fare file beside a plain read of the same bytes.
// Both are timed in alternating rounds of one run, so machine noise hits
// both alike; the headline is the ratio of the medians. The table decodes a
// row when it is first read, so a third measure loads and then reads every
// row once: what a run through the whole route costs in all.

#include "board/core/FareFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// 301 stops named like the stops of a real route (lengths 2 to 9 characters).
QByteArray fullRoute() {
    const QStringList names = {QStringLiteral("駅前"),
                               QStringLiteral("市役所前"),
                               QStringLiteral("中央通り"),
                               QStringLiteral("本町三丁目"),
                               QStringLiteral("県立病院前"),
                               QStringLiteral("文化会館"),
                               QStringLiteral("東小学校"),
                               QStringLiteral("市立中央図書館入口"),
                               QStringLiteral("緑町"),
                               QStringLiteral("北高校前"),
                               QStringLiteral("南台ニュータウン"),
                               QStringLiteral("営業所")};
    std::vector<FareRecord> records(FareTable::rowCount);
    for (size_t k = 0; k < records.size(); ++k) {
        records[k].StopName = names[qsizetype(k) % names.size()];
        records[k].TicketNumber = static_cast<int16_t>(k + 1);
        for (int c = 1; c <= FareRecord::columnCount; ++c)
            records[k].fare(c) = static_cast<int16_t>(170 + 10 * c);
    }
    return *FareFile::encode(records, nullptr);
}

template <typename Work> double nanosecondsPerCall(int calls, Work work) {
    const auto start = Clock::now();
    for (int i = 0; i < calls; ++i)
        work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / calls;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("12.hy3"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(fullRoute()) < 0)
            return 1;
    }

    RunState state;
    state.Section = 1;
    FareTable table;
    qsizetype bytesRead = 0;
    qsizetype nameCharacters = 0;
    const auto load = [&] {
        if (!loadFareFile(path, state, table).loaded())
            std::abort();
    };
    const auto loadAndReadRows = [&] {
        load();
        for (int r = 1; r <= FareTable::rowCount; ++r)
            nameCharacters += table.row(r).StopName.size();
    };
    const auto read = [&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        bytesRead += file.readAll().size();
    };

    loadAndReadRows(); // the first name decoded builds the CP932 decoding table
    std::vector<double> loads, reads, wholeRoutes;
    for (int round = 0; round < 31; ++round) {
        loads.push_back(nanosecondsPerCall(200, load));
        reads.push_back(nanosecondsPerCall(200, read));
        wholeRoutes.push_back(nanosecondsPerCall(200, loadAndReadRows));
    }
    const double loadUs = median(loads) / 1000.0;
    const double readUs = median(reads) / 1000.0;
    std::printf("bytes read per call: %lld\n", static_cast<long long>(bytesRead / (31 * 200)));
    std::printf("name characters per route: %lld\n",
                static_cast<long long>(nameCharacters / (31 * 200 + 1)));
    std::printf("figure: load_fare_file_us = %.1f\n", loadUs);
    std::printf("figure: load_and_read_every_row_us = %.1f\n", median(wholeRoutes) / 1000.0);
    std::printf("figure: plain_read_us = %.1f\n", readUs);
    std::printf("figure: load_vs_read = %.2f (goal <= 1.5)\n", loadUs / readUs);
    return 0;
}
