/*
 * Plays the instrument end of a serial line. The constructor opens the device and starts a reader
 * thread. That thread polls in 50 ms steps, splits the incoming bytes into lines and answers each
 * one. Each line is recorded and its answer chosen under one lock, so ReceivedLines and Files
 * match the answers given.
 */
#include "support/FakeInstrument.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>

namespace {

constexpr char EndOfFile = 26;

} // namespace

FakeInstrument::FakeInstrument(const QString &device)
{
    m_fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    if (m_fd >= 0)
        m_thread = std::thread([this] { Run(); });
}

// The stop flag is set before the join because the thread checks it between polls. The descriptor
// closes only after the thread that reads it has ended.
FakeInstrument::~FakeInstrument()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
}

void FakeInstrument::Send(const QString &line)
{
    SendBytes(line.toUtf8() + '\n');
}

void FakeInstrument::SendBytes(const QByteArray &bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Writing repeats until every byte is out. A failed or zero write gives up on the rest.
    for (qsizetype sent = 0; sent < bytes.size();) {
        const ssize_t written =
            ::write(m_fd, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent));
        if (written <= 0)
            return;
        sent += written;
    }
}

QStringList FakeInstrument::ReceivedLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

QList<FakeInstrument::ReceivedFile> FakeInstrument::Files() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_files;
}

void FakeInstrument::Run()
{
    QByteArray pending;
    while (!m_stop) {
        pollfd waiting{m_fd, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0 || !(waiting.revents & POLLIN))
            continue;
        char buffer[4096];
        const ssize_t count = ::read(m_fd, buffer, sizeof buffer);
        if (count <= 0)
            continue;
        pending.append(buffer, count);
        // A line is handled only once its newline has come; a partial line waits in pending for
        // the next read.
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            Handle(line);
        }
    }
}

void FakeInstrument::Handle(const QByteArray &line)
{
    QByteArray answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.append(QString::fromUtf8(line));
        answer = Answer(line);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(m_answerDelayMs));
    Send(QString::fromLatin1(answer));
}

// "FILE <size> <name>" starts a new file, and the name is everything after the second blank. DATA
// and the EndOfFile byte belong to the last file and get NAK before any FILE. EndOfFile gets ACK
// only when the decoded data matches the announced size: FILE 4 a.txt, then four decoded bytes.
// Any other line gets ACK.
QByteArray FakeInstrument::Answer(const QByteArray &line)
{
    if (line == "READY?")
        return m_ready ? "READY" : "BUSY";
    if (line.startsWith("FILE ")) {
        const QList<QByteArray> parts = line.split(' ');
        ReceivedFile file;
        file.announcedSize = parts.value(1).toLongLong();
        file.name = QString::fromUtf8(line.mid(line.indexOf(' ', 5) + 1));
        m_files.append(file);
        return "ACK";
    }
    if ((line.startsWith("DATA ") || line == QByteArray(1, EndOfFile)) && m_files.isEmpty())
        return "NAK";
    if (line.startsWith("DATA ")) {
        if (m_blocksToRefuse > 0) {
            --m_blocksToRefuse;
            return "NAK";
        }
        m_files.last().data += QByteArray::fromBase64(line.mid(5));
        return "ACK";
    }
    if (line == QByteArray(1, EndOfFile)) {
        ReceivedFile &file = m_files.last();
        file.closed = true;
        return file.data.size() == file.announcedSize ? "ACK" : "NAK";
    }
    return "ACK";
}
