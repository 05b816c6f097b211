#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct zip_file;

// One member of a zip read as a stream, inflated ahead on a thread of its
// own a few blocks at a time, so that inflating and what the reader does
// with the bytes overlap (the stop times of a large feed are hundreds of
// megabytes). Reading fails once the member passes `cap` inflated bytes,
// whatever its header claims. No other member of the same zip may be read
// while this one is open: libzip's archive is not shared between threads.
class ZipMemberDevice : public QIODevice {
public:
    // Takes over `file` (closed with the device).
    ZipMemberDevice(zip_file* file, QString name, qint64 cap);
    ~ZipMemberDevice() override;
    bool isSequential() const override { return true; }

    // The message for a member over the cap.
    static QString tooLargeMessage(const QString& name, qint64 cap);

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void inflateAhead();

    zip_file* m_file;
    QString m_name;
    qint64 m_cap;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_blocks;
    qsizetype m_offset = 0; // of the first block, read already
    bool m_done = false;
    bool m_stop = false;
    QString m_failure;
    std::thread m_worker;
};
