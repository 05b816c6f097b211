/*
 * Holds a route, its readings and the marks of hand-set fares as one State value and edits it
 * through an undo history. The editing methods pass a change to edit(), which runs it on a copy
 * and pushes a command if something differs; the push calls restore(), where the state is swapped
 * and the signals go out, just as for undo and redo. clear(), open() and importRoute() replace the
 * state through resetTo(), which drops the history. save() compares the state with the copies of
 * what is on disk to choose what to write.
 */
#include "RouteDocument.h"

#include "platform/core/WholeFile.h"
#include "route/core/AnnouncementMaker.h"
#include "route/core/RouteCheck.h"
#include "route/core/RouteFolder.h"

#include <QDir>
#include <QUndoCommand>
#include <algorithm>

// One step of the history: the whole state before and after. A route is at
// most 301 stops of 304 bytes, so a copy per step is small and can never
// put back anything but what was there.
class RouteEditCommand : public QUndoCommand {
public:
    RouteEditCommand(RouteDocument& document, const QString& text, RouteDocument::State before,
                     RouteDocument::State after)
        : QUndoCommand(text), m_document(document), m_before(std::move(before)),
          m_after(std::move(after)) {}

    void undo() override { m_document.restore(m_before); }
    // QUndoStack::push() calls this at once, so it also makes the first change; edit() itself
    // leaves m_state alone.
    void redo() override { m_document.restore(m_after); }

private:
    RouteDocument& m_document;
    RouteDocument::State m_before;
    RouteDocument::State m_after;
};

namespace {

// An edit whose index fails this test leaves the copy as it was, and edit() then adds no step to
// the history.
bool inRange(int index, int count) {
    return index >= 0 && index < count;
}

// The English names padded to one a stop, for an edit that moves stops.
void padNames(RouteDocument::State& s) {
    // The list may be shorter than the stops: with 5 stops and names up to the third it holds 3
    // entries, and index 4 would lie outside it.
    while (s.data.englishNames.size() < qsizetype(s.data.stops.size()))
        s.data.englishNames.append(QString());
}

// No empty names after the last one and none beyond the last stop, as the
// file gives them back.
void trimNames(RouteDocument::State& s) {
    QStringList& names = s.data.englishNames;
    // The same names thus have one form, so that the comparisons in edit() and save() see a
    // difference only where a name differs. The first test can hold only for a list that is not
    // empty, so last() is never called on an empty one.
    while (names.size() > qsizetype(s.data.stops.size()) ||
           (!names.isEmpty() && names.last().isEmpty()))
        names.removeLast();
}

} // namespace

RouteDocument::RouteDocument(QObject* parent) : QObject(parent) {
    // QUndoStack takes a limit only while it is empty, so this belongs in the constructor.
    m_undo.setUndoLimit(1000);
    connect(&m_undo, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit modifiedChanged(!clean); });
}

RouteDocument::~RouteDocument() {
    // The history says "clean" once more as it goes; the windows that
    // listen may be going already.
    disconnect(&m_undo, nullptr, this, nullptr);
}

void RouteDocument::resetTo(State state) {
    // The old commands hold states of the previous route and must not be able to put them back.
    m_undo.clear();
    m_state = std::move(state);
    // One set of marks a stop: the editing methods index handFares by stop without a check of its
    // own size, so both lists must stay equally long.
    m_state.handFares.resize(m_state.data.stops.size());
    emit stopsChanged(true);
    emit announcementsChanged(true);
    emit readingsChanged(true);
    // Sent even if the history was clean before, when clear() has no change to report.
    emit modifiedChanged(false);
}

QVector<ReadingDictionary::Entry> RouteDocument::readFolderReadings(const QString& folder,
                                                                    QStringList* problems) {
    // A folder without a readings file adds no problem, while one whose file cannot be read does.
    // Both give an empty list, so the caller has to look at `problems` to tell them apart.
    const QString readingsPath = ReadingDictionary::folderFile(folder);
    QByteArray bytes;
    QString reason;
    if (!readingsPath.isEmpty() &&
        WholeFile::read(readingsPath, ReadingDictionary::maxFileBytes, bytes, &reason))
        return ReadingDictionary::entriesOf(bytes, readingsPath, problems);
    if (!readingsPath.isEmpty())
        *problems << QStringLiteral("読み辞書 %1: %2").arg(readingsPath, reason);
    return {};
}

// Another folder's readings.csv serves every route kept there: saving this
// route into it adds the route's readings to that file and keeps what the
// folder has, its own entry winning where both name the same word. A file
// that is there but cannot be read is not replaced, and nothing is saved.
bool RouteDocument::mergeFolderReadings(const QString& folder,
                                        QVector<ReadingDictionary::Entry>& readings,
                                        QVector<ReadingDictionary::Entry>& onDisk, QString* error) {
    QStringList problems;
    QVector<ReadingDictionary::Entry> merged = readFolderReadings(folder, &problems);
    // An empty list alone may just be a file without entries; it takes a reported problem as well
    // to make this a failure.
    if (!ReadingDictionary::folderFile(folder).isEmpty() && merged.isEmpty() &&
        !problems.isEmpty()) {
        *error = problems.front();
        return false;
    }
    // Taken before the route's entries are added, so that save() can see whether the file needs
    // writing. If the folder has A and the route has its own A and a B, onDisk is the folder's A,
    // and `readings` ends as that A and B.
    onDisk = merged;
    for (const ReadingDictionary::Entry& entry : readings) {
        // The search covers the entries added so far too, so a word the route lists twice is added
        // once, with its first reading.
        const bool known = std::any_of(merged.cbegin(), merged.cend(), [&](const auto& kept) {
            return kept.written == entry.written;
        });
        if (!known)
            merged.append(entry);
    }
    readings = std::move(merged);
    return true;
}

void RouteDocument::clear() {
    m_missingFares.clear();
    m_folder.clear();
    m_route.clear();
    m_onDisk = {};
    m_readingsOnDisk.clear();
    // With the flags down, save() writes the fares even if the stops equal the empty m_onDisk.
    m_faresOnDisk = m_broadcastsOnDisk = false;
    resetTo({});
}

RouteDocument::OpenResult RouteDocument::open(const QString& folder, const QString& route) {
    RouteFolder::removeLeftovers(folder);
    RouteFolder::Loaded loaded = RouteFolder::load(folder, route);
    m_missingFares.clear();
    m_folder = folder;
    m_route = route;
    // A file is rewritten only when its part changes: one that could not be
    // read whole keeps what the editor did not show until the user edits it.
    m_faresOnDisk = loaded.fareFound;
    m_broadcastsOnDisk = loaded.broadcastFound;
    // Copied before the data is moved into the new state; the other order would compare later
    // saves with an emptied value.
    m_onDisk = loaded.data;
    State state;
    state.data = std::move(loaded.data);
    QStringList readingProblems;
    state.readings = readFolderReadings(folder, &readingProblems);
    m_readingsOnDisk = state.readings;
    // Comes last because it sends the signals: listeners that ask for the folder or the missing
    // fares must already get those of this route.
    resetTo(std::move(state));
    return {loaded.fareMessage, loaded.broadcastMessage, readingProblems};
}

void RouteDocument::importRoute(const QString& folder, const GtfsImport::Imported& imported,
                                QStringList* notes) {
    clear();
    m_folder = folder;
    m_faresOnDisk = m_broadcastsOnDisk = false;
    State state;
    state.data = imported.data;
    state.readings = readFolderReadings(folder, notes);
    // Taken before the imported readings are merged in, so that save() finds these to be new and
    // writes them.
    m_readingsOnDisk = state.readings;
    GtfsImport::mergeReadings(state.readings, imported.readings,
                              QLatin1String(ReadingDictionary::fileName), notes);
    for (const auto& cell : imported.missingFares)
        m_missingFares.insert(cell);
    // The missing fares are filled in by now, as listeners may ask for them during the signals.
    // This call leaves the history clean, so resetClean() has to follow it; the other way round
    // the import would count as saved.
    resetTo(std::move(state));
    // Nothing of it is on disk yet.
    m_undo.resetClean();
}

bool RouteDocument::isMissingFare(int stop, int cell) const {
    return m_missingFares.count({stop, cell}) > 0;
}

bool RouteDocument::save(const QString& folder, const QString& route, QString* error) {
    // Under another folder or name nothing counts as written yet, so the comparisons below matter
    // only when saving in place. If just one announcement was changed there, `parts` ends as
    // Broadcasts alone.
    const bool sameFiles = folder == m_folder && route == m_route;
    int parts = 0;
    if (!sameFiles || !m_faresOnDisk || !(m_state.data.stops == m_onDisk.stops))
        parts |= RouteFolder::Fares;
    if (!sameFiles || !m_broadcastsOnDisk || m_state.data.announcements != m_onDisk.announcements)
        parts |= RouteFolder::Broadcasts;
    // English names: RouteFolder makes no file for a route that has none.
    if (!sameFiles || m_state.data.englishNames != m_onDisk.englishNames)
        parts |= RouteFolder::English;
    // A route without announcements gets no broadcast file: an empty one
    // reads as a faulty file, a missing one as none yet.
    if (m_state.data.announcements.isEmpty() &&
        RouteFolder::findBroadcastFile(folder, route).isEmpty())
        parts &= ~RouteFolder::Broadcasts;
    const std::vector<RouteCheck::Problem> problems = RouteCheck::stops(m_state.data.stops);
    // Faulty stops block the save only if the fares are to be written, so a change to the
    // announcements alone can still be saved. A problem with a stop number above 0 is reported
    // with that stop, another with its message alone.
    if ((parts & RouteFolder::Fares) && !problems.empty()) {
        const RouteCheck::Problem& first = problems.front();
        *error = first.stop > 0 ? QStringLiteral("停留所 %1: %2").arg(first.stop).arg(first.message)
                                : first.message;
        return false;
    }
    // Work is done on copies: if the merge or the route files fail, the document still has its old
    // folder, name and readings.
    QVector<ReadingDictionary::Entry> readings = m_state.readings;
    QVector<ReadingDictionary::Entry> readingsOnDisk = m_readingsOnDisk;
    if (folder != m_folder && !mergeFolderReadings(folder, readings, readingsOnDisk, error))
        return false;
    if (!RouteFolder::save(folder, route, m_state.data, parts, error))
        return false;
    // The route files are written at this point, though the readings may still fail. A second save
    // to the same place then finds no route part changed and only tries the readings again.
    m_folder = folder;
    m_route = route;
    m_onDisk = m_state.data;
    m_faresOnDisk = m_broadcastsOnDisk = true;
    if (readings != m_state.readings) {
        // The merged readings are set without edit(), so they make no undo step, and the signal
        // has to be sent from here.
        m_state.readings = readings;
        emit readingsChanged(true);
    }
    // What the file holds before the write. If the write fails, the next save still sees a
    // difference from the document's readings.
    m_readingsOnDisk = readingsOnDisk;
    if (readings != readingsOnDisk) {
        QString path = ReadingDictionary::folderFile(folder);
        if (path.isEmpty())
            path = QDir(folder).filePath(QLatin1String(ReadingDictionary::fileName));
        QString reason;
        if (!WholeFile::write(path, ReadingDictionary::write(readings), &reason)) {
            *error = QStringLiteral("%1 に保存できません: %2").arg(path, reason);
            return false;
        }
    }
    m_readingsOnDisk = readings;
    // Reached only when all the writing has succeeded; after a failure the document keeps counting
    // as modified.
    m_undo.setClean();
    return true;
}

void RouteDocument::edit(const QString& text, const std::function<void(State&)>& change) {
    // The change may refuse by simply returning. Comparing the whole states then drops it, and so
    // does a value typed again unchanged, so no empty steps pile up in the history.
    State after = m_state;
    change(after);
    if (after == m_state)
        return;
    m_undo.push(new RouteEditCommand(*this, text, m_state, std::move(after)));
}

void RouteDocument::restore(const State& state) {
    // The comparisons need the old state and the listeners the new one, so the flags are worked
    // out before the assignment and the signals sent after it. The flag of a signal tells whether
    // the number of rows changed: moving a stop gives stopsChanged(false), removing one
    // stopsChanged(true).
    const bool stopRows = state.data.stops.size() != m_state.data.stops.size();
    // The marks count as well, since a fare can become hand-set without changing its value.
    const bool stopsDiffer =
        !(state.data.stops == m_state.data.stops) || state.handFares != m_state.handFares;
    const bool itemRows = state.data.announcements.size() != m_state.data.announcements.size();
    const bool itemsDiffer = state.data.announcements != m_state.data.announcements;
    const bool readingRows = state.readings.size() != m_state.readings.size();
    const bool readingsDiffer = state.readings != m_state.readings;
    m_state = state;
    if (stopsDiffer)
        emit stopsChanged(stopRows);
    if (itemsDiffer)
        emit announcementsChanged(itemRows);
    if (readingsDiffer)
        emit readingsChanged(readingRows);
}

void RouteDocument::setStopName(int stop, const QString& name) {
    edit(QStringLiteral("停留所名の変更"), [&](State& s) {
        if (inRange(stop, int(s.data.stops.size())))
            s.data.stops[size_t(stop)].StopName = name;
    });
}

void RouteDocument::setEnglishName(int stop, const QString& name) {
    edit(QStringLiteral("英語名の変更"), [&](State& s) {
        if (!inRange(stop, int(s.data.stops.size())))
            return;
        // With 3 stops and no names yet, naming the second pads the list to three entries, sets
        // the middle one and trims the empty last one, which leaves two.
        padNames(s);
        s.data.englishNames[stop] = name.trimmed();
        trimNames(s);
    });
}

void RouteDocument::setTicketNumber(int stop, int16_t number) {
    edit(QStringLiteral("整理券番号の変更"), [&](State& s) {
        if (inRange(stop, int(s.data.stops.size())))
            s.data.stops[size_t(stop)].TicketNumber = number;
    });
}

void RouteDocument::setColumn(int stop, int column, int16_t value) {
    edit(QStringLiteral("運賃の変更"), [&](State& s) {
        if (!inRange(stop, int(s.data.stops.size())) || column < 1 ||
            column > FareRecord::columnCount)
            return;
        // Columns count from 1 and the bits of the marks from 0. Typing the value a fare already
        // has still sets its mark, so it makes an undo step and applyFareRule() can then keep that
        // fare. Columns past the fares have no mark.
        s.data.stops[size_t(stop)].fare(column) = value;
        if (column <= FareMaker::fareCells)
            s.handFares[size_t(stop)].set(size_t(column - 1));
    });
}

void RouteDocument::insertStop(int before) {
    edit(QStringLiteral("停留所の追加"), [&](State& s) {
        if (int(s.data.stops.size()) >= RouteCheck::maxStops)
            return;
        // A position at or past the end appends. The new stop is numbered by its place, so one
        // inserted at index 4 gets ticket 5; the tickets of the stops after it stay as they are.
        const size_t at = size_t(std::clamp(before, 0, int(s.data.stops.size())));
        FareRecord record;
        record.TicketNumber = int16_t(at + 1);
        padNames(s);
        s.data.englishNames.insert(qsizetype(at), QString());
        s.data.stops.insert(s.data.stops.begin() + qsizetype(at), record);
        // Must wait until the stop is in: with 3 stops and 4 names it would cut the fourth name.
        trimNames(s);
        s.handFares.insert(s.handFares.begin() + qsizetype(at),
                           std::bitset<FareMaker::fareCells>());
    });
}

void RouteDocument::removeStop(int stop) {
    edit(QStringLiteral("停留所の削除"), [&](State& s) {
        if (!inRange(stop, int(s.data.stops.size())))
            return;
        // Without the padding, a stop past the last name would have no entry to remove.
        padNames(s);
        s.data.englishNames.removeAt(stop);
        s.data.stops.erase(s.data.stops.begin() + stop);
        s.handFares.erase(s.handFares.begin() + stop);
        trimNames(s);
    });
}

void RouteDocument::moveStop(int from, int to) {
    edit(QStringLiteral("停留所の移動"), [&](State& s) {
        const int count = int(s.data.stops.size());
        if (!inRange(from, count) || !inRange(to, count) || from == to)
            return;
        // `to` is the place the stop has afterwards: in A B C D E, moving 1 to 3 gives A C D B E.
        // The record, its marks and its name have to move alike, or fares would pass for hand-set
        // at the wrong stop.
        const FareRecord record = s.data.stops[size_t(from)];
        const auto hand = s.handFares[size_t(from)];
        s.data.stops.erase(s.data.stops.begin() + from);
        s.handFares.erase(s.handFares.begin() + from);
        s.data.stops.insert(s.data.stops.begin() + to, record);
        s.handFares.insert(s.handFares.begin() + to, hand);
        // Done once the stop is back in, so that the padding reaches the full number of stops.
        padNames(s);
        s.data.englishNames.move(from, to);
        trimNames(s);
    });
}

bool RouteDocument::isHandFare(int stop, int cell) const {
    // `stop` counts from 0 and `cell` from 1; anything out of range is simply not hand-set.
    return inRange(stop, int(m_state.handFares.size())) && cell >= 1 &&
           cell <= FareMaker::fareCells && m_state.handFares[size_t(stop)].test(size_t(cell - 1));
}

bool RouteDocument::pasteFares(int stop, int cell, const TabBlock::Rows& rows, QString* error) {
    // The whole block is read and checked before the edit, so one bad cell refuses the paste and
    // changes nothing. `cell` counts from 0 here, unlike in isHandFare(), and the rows must fit
    // the stops there are, as this paste adds none.
    std::vector<std::vector<int16_t>> values;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        if (stop + int(r) >= stopCount()) {
            *error = QStringLiteral("貼り付ける行が停留所の数を超えています。");
            return false;
        }
        values.emplace_back();
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            if (cell + int(c) >= FareMaker::fareCells) {
                *error = QStringLiteral("貼り付ける列が運賃の %1 コマを超えています。")
                             .arg(FareMaker::fareCells);
                return false;
            }
            const QString text = rows[r][c].trimmed();
            // An empty cell stands for 0. Other text is read as a 64-bit number, so that
            // valueProblem() sees it in full before it is narrowed to int16_t.
            bool ok = text.isEmpty();
            const qlonglong value = ok ? 0 : text.toLongLong(&ok);
            if (!ok || !RouteCheck::valueProblem(value).isEmpty()) {
                *error = QStringLiteral("%1 行 %2 列目の「%3」は運賃にできません。")
                             .arg(r + 1)
                             .arg(c + 1)
                             .arg(rows[r][c]);
                return false;
            }
            values.back().push_back(int16_t(value));
        }
    }
    edit(QStringLiteral("運賃の貼り付け"), [&](State& s) {
        for (size_t r = 0; r < values.size(); ++r) {
            for (size_t c = 0; c < values[r].size(); ++c) {
                // Both Fares and the marks count from 0. Pasted fares are marked as set by hand,
                // even where the value stays the same.
                const size_t k = size_t(cell) + c;
                s.data.stops[size_t(stop) + r].Fares[k] = values[r][c];
                s.handFares[size_t(stop) + r].set(k);
            }
        }
    });
    return true;
}

bool RouteDocument::pasteStops(int stop, int column, const TabBlock::Rows& rows, QString* error) {
    constexpr int dataColumns = FareRecord::columnCount - FareMaker::fareCells;
    // The table's columns: name, ticket, the data columns, the English name.
    constexpr int englishTarget = 2 + dataColumns;
    // Unlike pasteFares(), this may run past the last stop and add stops, so the limit is the most
    // stops a route can have.
    if (stop < 0 || column < 0 || stop + int(rows.size()) > RouteCheck::maxStops) {
        *error = QStringLiteral("停留所は %1 までです。").arg(RouteCheck::maxStops);
        return false;
    }
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < rows[r].size(); ++c) {
            const int target = column + int(c);
            if (target > englishTarget) {
                *error = QStringLiteral("貼り付ける列が表の列を超えています。");
                return false;
            }
            const QString text = rows[r][c].trimmed();
            bool ok = text.isEmpty();
            const qlonglong value = ok ? 0 : text.toLongLong(&ok);
            // The first and the last column of the table are text; those between must hold a
            // number or be empty.
            const bool isNumber = target > 0 && target < englishTarget;
            if (isNumber && (!ok || !RouteCheck::valueProblem(value).isEmpty())) {
                *error = QStringLiteral("%1 行 %2 列目の「%3」は数にできません。")
                             .arg(r + 1)
                             .arg(c + 1)
                             .arg(rows[r][c]);
                return false;
            }
        }
    }
    edit(QStringLiteral("停留所の貼り付け"), [&](State& s) {
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const size_t at = size_t(stop + r);
            // Grows the route up to the pasted row, filling a gap before it as well. With 5 stops
            // the next gets ticket 6, which stays unless the block brings a ticket of its own. The
            // marks grow along with the stops.
            while (s.data.stops.size() <= at) {
                FareRecord record;
                record.TicketNumber = int16_t(s.data.stops.size() + 1);
                s.data.stops.push_back(record);
                s.handFares.emplace_back();
            }
            // Taken after the loop above, since push_back may move the records to new memory.
            FareRecord& record = s.data.stops[at];
            for (qsizetype c = 0; c < rows[r].size(); ++c) {
                // The data columns start after the ticket: with 40 fare cells, target 2 is column
                // 41 of the record. The numbers were checked before the edit, and an empty text
                // reads as 0.
                const int target = column + int(c);
                const QString text = rows[r][c].trimmed();
                if (target == 0)
                    record.StopName = text;
                else if (target == 1)
                    record.TicketNumber = int16_t(text.toInt());
                else if (target == englishTarget) {
                    padNames(s);
                    s.data.englishNames[qsizetype(at)] = text;
                } else
                    record.fare(target - 2 + FareMaker::fareCells + 1) = int16_t(text.toInt());
            }
        }
        trimNames(s);
    });
    return true;
}

int RouteDocument::handFaresChangedBy(const FareMaker::Rule& rule) const {
    // A rule that yields no fares changes none, hence 0; the reason is not asked for.
    const auto fares = FareMaker::fares(rule, stopCount(), nullptr);
    if (!fares)
        return 0;
    int changed = 0;
    for (int s = 0; s < stopCount(); ++s) {
        for (int k = 1; k <= FareMaker::fareCells; ++k) {
            // Counts the hand-set fares that would get another value if applyFareRule() ran
            // without keeping them. A hand-set fare that equals the rule's own is not counted.
            if (isHandFare(s, k) &&
                m_state.data.stops[size_t(s)].fare(k) != (*fares)[size_t(s)][size_t(k - 1)])
                ++changed;
        }
    }
    return changed;
}

bool RouteDocument::applyFareRule(const FareMaker::Rule& rule, bool keepHandFares, QString* error) {
    // The rule works on a copy of the stops, so a failure leaves both the route and the history
    // untouched.
    std::vector<FareRecord> made = m_state.data.stops;
    if (!FareMaker::apply(rule, made, error))
        return false;
    edit(QStringLiteral("運賃メーカー"), [&](State& s) {
        for (size_t stop = 0; stop < made.size(); ++stop) {
            FareRecord& record = s.data.stops[stop];
            // The ticket number is taken from the rule even if hand-set fares are kept. Names and
            // data columns are not copied back.
            record.TicketNumber = made[stop].TicketNumber;
            for (int k = 1; k <= FareMaker::fareCells; ++k) {
                // A kept fare keeps its value and its mark. One that is overwritten loses the
                // mark, so a later run of a rule may replace it freely.
                if (keepHandFares && s.handFares[stop].test(size_t(k - 1)))
                    continue;
                record.fare(k) = made[stop].fare(k);
                s.handFares[stop].reset(size_t(k - 1));
            }
        }
    });
    return true;
}

void RouteDocument::setAnnouncement(int index, const BroadcastItem& item) {
    edit(QStringLiteral("放送文の変更"), [&](State& s) {
        if (inRange(index, int(s.data.announcements.size())))
            s.data.announcements[index] = item;
    });
}

void RouteDocument::insertAnnouncement(int before) {
    edit(QStringLiteral("放送文の追加"), [&](State& s) {
        // A position past the end appends: with 3 items, 10 becomes 3.
        const int at = std::clamp(before, 0, int(s.data.announcements.size()));
        s.data.announcements.insert(at, BroadcastItem{QString(), 1, 0});
    });
}

void RouteDocument::removeAnnouncement(int index) {
    edit(QStringLiteral("放送文の削除"), [&](State& s) {
        if (inRange(index, int(s.data.announcements.size())))
            s.data.announcements.removeAt(index);
    });
}

void RouteDocument::moveAnnouncement(int from, int to) {
    edit(QStringLiteral("放送文の移動"), [&](State& s) {
        const int count = int(s.data.announcements.size());
        // Both ends must exist for QList::move(). Moving an item onto itself passes the test but
        // leaves the list equal, so it makes no undo step.
        if (inRange(from, count) && inRange(to, count))
            s.data.announcements.move(from, to);
    });
}

void RouteDocument::generateAnnouncements() {
    // Replaces the whole list, items written by hand included; one undo brings them all back.
    edit(QStringLiteral("放送文の作成"),
         [&](State& s) { s.data.announcements = AnnouncementMaker::forStops(s.data.stops); });
}

void RouteDocument::setReading(int index, const ReadingDictionary::Entry& entry) {
    // The entry is replaced whole, so a caller that changes one field must pass the other along,
    // as ReadingsModel does.
    edit(QStringLiteral("読みの変更"), [&](State& s) {
        if (inRange(index, int(s.readings.size())))
            s.readings[index] = entry;
    });
}

void RouteDocument::insertReading(int before) {
    // The new entry is empty. As it makes the list longer, inserting is an undo step of its own,
    // before any text is typed.
    edit(QStringLiteral("読みの追加"),
         [&](State& s) { s.readings.insert(std::clamp(before, 0, int(s.readings.size())), {}); });
}

void RouteDocument::removeReading(int index) {
    edit(QStringLiteral("読みの削除"), [&](State& s) {
        if (inRange(index, int(s.readings.size())))
            s.readings.removeAt(index);
    });
}
