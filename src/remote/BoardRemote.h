#pragma once

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <functional>

class BoardRun;
class QAbstractButton;
class frmCtl;
class mdlM_Tape;

// The board as the session bus sees it: each method is the click of the
// control-panel control it stands for, with the same rules, and the
// properties are what the board shows.
//
// Calls run one at a time, in the order they came, and never inside a
// stretch in which the operator's input is held (the lamp test, a stop's
// display, a modal box): like the operator's clicks, they wait for it to
// end. A call is answered once its action is complete.
class BoardRemote : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.fareboard.Board1")
    Q_PROPERTY(QString Route READ route)
    Q_PROPERTY(int Section READ section)
    Q_PROPERTY(int Stop READ stop)
    Q_PROPERTY(int StopCount READ stopCount)
    Q_PROPERTY(QString StopName READ stopName)
    Q_PROPERTY(bool DisplayCleared READ displayCleared)
    Q_PROPERTY(bool LateNight READ lateNight)
    Q_PROPERTY(int Backlight READ backlight)
    Q_PROPERTY(bool SpeechAvailable READ speechAvailable)

public:
    // `bus` is where the property changes are announced.
    BoardRemote(frmCtl& panel, BoardRun& run, const mdlM_Tape& tape, QDBusConnection bus,
                QObject* parent = nullptr);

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

signals:
    Q_SCRIPTABLE void StopChanged(int row, const QString& name);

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
        bool operator==(const Snapshot&) const = default;
    };

    void enqueue(Action action);
    void runQueue();
    static void answer(const PendingCall& call, const Reply& reply);
    Reply click(QAbstractButton* control, const QString& refusal);
    Reply setTicked(QAbstractButton* control, bool on, const QString& refusal);
    Reply setRoute(const QString& route, const QString& section);
    void onStopShown(int row);
    void schedulePublish();
    void publishChanges();
    Snapshot snapshot() const;

    frmCtl& m_panel;
    BoardRun& m_run;
    const mdlM_Tape& m_tape;
    QDBusConnection m_bus;
    std::deque<PendingCall> m_queue;
    bool m_running = false;
    QTimer m_retry;
    bool m_publishPending = false;
    Snapshot m_published;
    QString m_shownRoute;
    int m_shownRow = -1;
    int m_shownCount = -1;
};
