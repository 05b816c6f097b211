#include "FeedWork.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <atomic>

namespace FeedWork {

void run(QWidget* owner, const std::function<void(const GtfsImport::Control&)>& work) {
    QProgressDialog progress(QStringLiteral("GTFS-JP を読んでいます…"),
                             QStringLiteral("キャンセル"), 0, 0, owner);
    progress.setObjectName(QStringLiteral("gtfsProgress"));
    progress.setWindowTitle(QStringLiteral("GTFS-JP から読み込む"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoClose(false);
    progress.setAutoReset(false);
    std::atomic_bool cancelled = false;
    QObject::connect(&progress, &QProgressDialog::canceled, [&cancelled] { cancelled = true; });
    // Escape hides the dialog without its cancel signal: that cancels too.
    QObject::connect(&progress, &QDialog::rejected, [&cancelled] { cancelled = true; });
    GtfsImport::Control control;
    control.cancelled = &cancelled;
    QPointer<QProgressDialog> shown(&progress);
    control.reading = [shown](const QString& file) {
        QMetaObject::invokeMethod(
            shown,
            [shown, file] {
                if (shown)
                    shown->setLabelText(QStringLiteral("%1 を読んでいます…").arg(file));
            },
            Qt::QueuedConnection);
    };
    QThread* thread = QThread::create([&work, &control] { work(control); });
    // The dialog holds the window's input; this loop only keeps it painted
    // and the progress shown until the work ends.
    QEventLoop loop;
    QObject::connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    thread->start();
    progress.setValue(0);
    loop.exec();
    thread->wait();
    delete thread;
}

} // namespace FeedWork
