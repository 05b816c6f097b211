#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class BoardRun;
class OptionsHolder;
class QAbstractButton;
class ControlPanel;
class Broadcast;
struct Options;

// The board as the session bus sees it: each method is the click of the
// control-panel control it stands for, with the same rules, and the
// properties are what the board shows.
//
// Calls run one at a time, in the order they came, and never inside a
// stretch in which the operator's input is held: like the operator's
// clicks, they wait for a pause (the lamp test, a stop's display) to end,
// but only so long and only so many; the rest are refused. While a box or
// dialog waits for the operator's answer a call is refused at once, so
// nothing runs later that its caller has given up on. A call is answered
// once its action is complete.
//
// The properties are marked not scriptable and exported as such: the bus
// then offers exactly these, read-only. Exporting scriptable properties
// would also offer QObject's own objectName, writable from outside.
class BoardRemote : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.fareboard.Board1")
    Q_PROPERTY(QString Route READ route SCRIPTABLE false)
    Q_PROPERTY(int Section READ section SCRIPTABLE false)
    Q_PROPERTY(int Stop READ stop SCRIPTABLE false)
    Q_PROPERTY(int StopCount READ stopCount SCRIPTABLE false)
    Q_PROPERTY(QString StopName READ stopName SCRIPTABLE false)
    Q_PROPERTY(bool DisplayCleared READ displayCleared SCRIPTABLE false)
    Q_PROPERTY(bool LateNight READ lateNight SCRIPTABLE false)
    Q_PROPERTY(int Backlight READ backlight SCRIPTABLE false)
    Q_PROPERTY(bool SpeechAvailable READ speechAvailable SCRIPTABLE false)
    Q_PROPERTY(bool StopRequested READ stopRequested SCRIPTABLE false)

public:
    // `bus` is where the property changes are announced.
    BoardRemote(ControlPanel& panel, BoardRun& run, const Broadcast& broadcast, QDBusConnection bus,
                QObject* parent = nullptr);

    // How many calls may wait at once; a further one turns the oldest away.
    static constexpr int maxWaiting = 8;
    // How long a call may wait for held input to end (a lamp test lasts 3 s).
    static constexpr int longestWaitMs = 5000;
    void setLongestWait(int ms);
    // The smallest and largest scale a screenshot is drawn at.
    static constexpr double smallestShotScale = 0.5;
    static constexpr double largestShotScale = 4.0;

    QString route() const;
    int section() const;
    // The current row, 0 before a route is set.
    int stop() const;
    int stopCount() const;
    QString stopName() const;
    bool displayCleared() const;
    bool lateNight() const;
    int backlight() const;
    bool speechAvailable() const;
    bool stopRequested() const;

    // Where the calls that change an option (the terminal stop, the chroma
    // key) edit and commit the options; without it they are refused.
    void setOptionsHolder(OptionsHolder* options) { m_options = options; }

public slots:
    Q_SCRIPTABLE void SetRoute(const QString& route, const QString& section);
    Q_SCRIPTABLE void Forward();
    Q_SCRIPTABLE void Back();
    Q_SCRIPTABLE void SetDisplayClear(bool on);
    Q_SCRIPTABLE void SetLateNight(bool on);
    Q_SCRIPTABLE void SetBacklight(int mode);
    Q_SCRIPTABLE void BroadcastNext();
    Q_SCRIPTABLE void BroadcastBack();
    Q_SCRIPTABLE void BroadcastStop();
    // For scripts and recordings.
    Q_SCRIPTABLE void SetRouteWithoutLampTest(const QString& route, const QString& section);
    Q_SCRIPTABLE void GoTo(int row);
    Q_SCRIPTABLE void Quit();
    Q_SCRIPTABLE QByteArray Screenshot(double scale);
    // The stop request, the terminal stop and the chroma key (their own
    // block, kept apart from the panel's controls above).
    Q_SCRIPTABLE void StopRequest();
    Q_SCRIPTABLE void SetTerminalStop(bool on);
    // `color` "#RRGGBB"; `unlitSegments` 0 shown, 1 dimmed, 2 hidden.
    Q_SCRIPTABLE void SetChromaKey(bool on, const QString& color, int unlitSegments);

signals:
    Q_SCRIPTABLE void StopChanged(int row, const QString& name);
    // Quit was answered: the program is to end as a logout ends it.
    void endRequested();

private:
    // An empty name: the call succeeded.
    struct Reply {
        QString errorName;
        QString text;
    };
    using Action = std::function<Reply()>;
    struct PendingCall {
        QDBusConnection connection;
        QDBusMessage message;
        Action action;
        QElapsedTimer waiting;
    };
    // The property values, compared to tell what changed.
    struct Snapshot {
        QString route;
        int section = 0;
        int stop = 0;
        int stopCount = 0;
        QString stopName;
        bool displayCleared = false;
        bool lateNight = false;
        int backlight = 0;
        bool speechAvailable = false;
        bool stopRequested = false;
        bool operator==(const Snapshot&) const = default;
    };

    void enqueue(Action action);
    void refuseAtOnce(const Reply& reply);
    void runQueue();
    void refuseStale();
    void refuseFront(const QString& text);
    static void answer(const PendingCall& call, const Reply& reply);
    Reply click(QAbstractButton* control, const QString& refusal);
    Reply setTicked(QAbstractButton* control, bool on, const QString& refusal);
    Reply setRoute(const QString& route, const QString& section, bool lampTest);
    void enqueueRoute(const QString& route, const QString& section, bool lampTest);
    Reply goTo(int row);
    Reply changeOptions(const std::function<void(Options&)>& change);
    void onStopShown(int row);
    void schedulePublish();
    void publishChanges();
    Snapshot snapshot() const;

    ControlPanel& m_panel;
    BoardRun& m_run;
    const Broadcast& m_broadcast;
    OptionsHolder* m_options = nullptr;
    QDBusConnection m_bus;
    std::deque<PendingCall> m_queue;
    bool m_running = false;
    int m_longestWaitMs = longestWaitMs;
    QTimer m_retry;
    bool m_publishPending = false;
    Snapshot m_published;
    QString m_shownRoute;
    int m_shownRow = -1;
    int m_shownCount = -1;
};
