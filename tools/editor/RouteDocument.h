#pragma once

#include "route/core/FareMaker.h"
#include "route/core/GtfsImport.h"
#include "route/core/RouteData.h"
#include "route/core/TabBlock.h"
#include "sound/core/ReadingDictionary.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <bitset>
#include <functional>
#include <set>
#include <vector>

// The route being edited: its stops and announcements, which fare cells the
// user typed by hand, and the undo history of every change. Each edit is one
// step of the history; views follow the signals.
class RouteDocument : public QObject {
    Q_OBJECT

public:
    // What one step of the history puts back.
    struct State {
        RouteData data;
        // Per stop: the fare cells 1..40 typed or pasted by hand, which the
        // fare maker leaves alone unless told otherwise.
        std::vector<std::bitset<FareMaker::fareCells>> handFares;
        // The reading dictionary of the route's folder (readings.csv).
        QVector<ReadingDictionary::Entry> readings;

        bool operator==(const State&) const = default;
    };

    explicit RouteDocument(QObject* parent = nullptr);
    ~RouteDocument() override;

    const RouteData& data() const { return m_state.data; }
    const State& state() const { return m_state; }
    QUndoStack& undoStack() { return m_undo; }
    bool isModified() const { return !m_undo.isClean(); }

    QString folder() const { return m_folder; }
    QString route() const { return m_route; }

    // A new, empty route (nothing on disk yet).
    void clear();
    // Reads route `route` of `folder`; the messages say what the board
    // would make of each file (empty when it loads). What could be read is
    // shown; nothing is written until save().
    struct OpenResult {
        QString fareMessage;
        QString broadcastMessage;
        QStringList readingProblems;
    };
    OpenResult open(const QString& folder, const QString& route);
    // A route read from a GTFS-JP feed, as a new route of `folder` not
    // saved yet: the folder's readings.csv stays, the feed's readings are
    // added where it has none (where it has another, `notes` says so and
    // the folder's stays). The cells the feed has no fare for are marked.
    void importRoute(const QString& folder, const GtfsImport::Imported& imported,
                     QStringList* notes);
    // Whether the feed the route came from had no fare for this cell (1-based
    // stop and ticket); cleared by open() and clear().
    bool isMissingFare(int stop, int cell) const;
    // Writes the files whose part changed since they were read or saved (and
    // those not on disk yet) as route `route` of `folder`; a file left
    // unchanged is not touched, even one the board refuses; a route without
    // announcements makes no broadcast file. False with the reason, and then
    // nothing of that part was replaced.
    bool save(const QString& folder, const QString& route, QString* error);

    // --- Stops ---
    int stopCount() const { return int(m_state.data.stops.size()); }
    void setStopName(int stop, const QString& name);
    void setTicketNumber(int stop, int16_t number);
    // The stop's English name (saved to "<route>en.csv"); empty for none.
    void setEnglishName(int stop, const QString& name);
    // Column 1..150 of a stop; a fare cell set this way counts as typed by
    // hand.
    void setColumn(int stop, int column, int16_t value);
    void insertStop(int before);
    void removeStop(int stop);
    void moveStop(int from, int to);
    bool isHandFare(int stop, int cell) const;

    // Fare cells from a spreadsheet block, its top left at `stop`, `cell`
    // (0-based). The block is refused whole, with the reason, when a cell is
    // not a 16-bit number or the block reaches past the stops or cell 40.
    bool pasteFares(int stop, int cell, const TabBlock::Rows& rows, QString* error);

    // Rows of the stops table from a spreadsheet block, its top left at
    // `stop`, `column` (the table's columns: name, ticket number, data
    // columns 41..150, English name). Rows past the last stop add stops, up to 301. The
    // block is refused whole, with the reason, when a number cell is not a
    // 16-bit number or the block reaches past the last column.
    bool pasteStops(int stop, int column, const TabBlock::Rows& rows, QString* error);

    // How many hand-typed cells the rule would change.
    int handFaresChangedBy(const FareMaker::Rule& rule) const;
    // Fills the fares from the rule; with `keepHandFares` the cells typed by
    // hand stay. False with the reason when the rule is refused.
    bool applyFareRule(const FareMaker::Rule& rule, bool keepHandFares, QString* error);

    // --- Reading dictionary of the folder ---
    int readingCount() const { return int(m_state.readings.size()); }
    void setReading(int index, const ReadingDictionary::Entry& entry);
    void insertReading(int before);
    void removeReading(int index);

    // --- Announcements ---
    int announcementCount() const { return int(m_state.data.announcements.size()); }
    void setAnnouncement(int index, const BroadcastItem& item);
    void insertAnnouncement(int before);
    void removeAnnouncement(int index);
    void moveAnnouncement(int from, int to);
    // One announcement a stop, made from the names (AnnouncementMaker).
    void generateAnnouncements();

signals:
    // The stops changed; `rowsChanged` when their number did.
    void stopsChanged(bool rowsChanged);
    void announcementsChanged(bool rowsChanged);
    void readingsChanged(bool rowsChanged);
    void modifiedChanged(bool modified);

private:
    friend class RouteEditCommand;
    void edit(const QString& text, const std::function<void(State&)>& change);
    void restore(const State& state);
    void resetTo(State state);
    // The entries of the folder's readings.csv; a file that cannot be read
    // adds its reason to `problems` and gives none.
    static bool mergeFolderReadings(const QString& folder,
                                    QVector<ReadingDictionary::Entry>& readings,
                                    QVector<ReadingDictionary::Entry>& onDisk, QString* error);
    static QVector<ReadingDictionary::Entry> readFolderReadings(const QString& folder,
                                                                QStringList* problems);

    State m_state;
    // The parts as they are on disk, to write only what changed.
    RouteData m_onDisk;
    bool m_faresOnDisk = false;
    bool m_broadcastsOnDisk = false;
    QVector<ReadingDictionary::Entry> m_readingsOnDisk;
    QString m_folder;
    QString m_route;
    std::set<std::pair<int, int>> m_missingFares;
    QUndoStack m_undo;
};
