#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <thread>

// The instrument end of the serial cable, on its own thread: answers the program by the wire
// protocol, keeps the files it receives, and sends status lines when told to.
class FakeInstrument
{
public:
    struct ReceivedFile
    {
        QString name;
        qint64 announcedSize = 0;
        QByteArray data;
        bool closed = false;
    };

    // Opens the device; IsOpen tells whether that worked.
    explicit FakeInstrument(const QString &device);
    ~FakeInstrument();

    bool IsOpen() const { return m_fd >= 0; }
    void SetReady(bool ready) { m_ready = ready; }
    // Refuses (NAK) the next count data blocks.
    void RefuseDataBlocks(int count) { m_blocksToRefuse = count; }
    // Answers every line only after this long, as a slow instrument does.
    void DelayAnswers(int milliseconds) { m_answerDelayMs = milliseconds; }
    void Send(const QString &line);
    // Writes the bytes as they are; blocks while the other end does not read.
    void SendBytes(const QByteArray &bytes);

    QStringList ReceivedLines() const;
    QList<ReceivedFile> Files() const;

private:
    void Run();
    void Handle(const QByteArray &line);
    QByteArray Answer(const QByteArray &line);

    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ready{true};
    std::atomic<int> m_blocksToRefuse{0};
    std::atomic<int> m_answerDelayMs{0};
    mutable std::mutex m_mutex;
    QStringList m_lines;
    QList<ReceivedFile> m_files;
    std::thread m_thread;
};
