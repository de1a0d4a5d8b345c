/*
 * Keeps records before a zero tail that is disk room set aside: Open reads the file, finds where
 * the held records end and reserves room; Write puts each record at that end, over the room;
 * KeepRoom reserves again as room is used; Clear zeroes records in place. m_end marks where the
 * held bytes end and m_size the file's size; the other calls use the descriptor Open sets.
 */
#include "platform/files/RoomFile.h"

#include "components/FileSync.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char End = '\n';

// The bytes from `offset` for `length`; false with errno set when they could not be read.
bool ReadAt(int descriptor, qint64 offset, qint64 length, QByteArray *bytes)
{
    // A read interrupted by a signal is retried; a zero count, where the file ends early, fails.
    bytes->resize(length);
    qint64 read = 0;
    while (read < length) {
        const ssize_t count =
            ::pread(descriptor, bytes->data() + read, size_t(length - read), offset + read);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        read += count;
    }
    return true;
}

qint64 SizeOf(int descriptor)
{
    struct stat status = {};
    return ::fstat(descriptor, &status) == 0 ? status.st_size : 0;
}

} // namespace

RoomFile::RoomFile(QString path, qint64 room) : m_path(std::move(path)), m_room(room) {}

RoomFile::~RoomFile()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

QByteArray RoomFile::Held(const QByteArray &bytes)
{
    // Trailing zeros are room; a line whose first byte is zero was cleared and is skipped, the
    // rest are kept whole, so "a\n\0b\nc" followed by zeros gives "a\nc".
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) == '\0')
        --end;
    QByteArray held;
    held.reserve(end);
    for (qsizetype start = 0; start < end;) {
        const qsizetype lineEnd = bytes.indexOf(End, start);
        const qsizetype next = lineEnd < 0 ? end : lineEnd + 1;
        if (bytes.at(start) != '\0')
            held.append(bytes.constData() + start, next - start);
        start = next;
    }
    return held;
}

QString RoomFile::SystemProblem(const QString &what) const
{
    return QStringLiteral("%1: %2").arg(what.arg(m_path),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

std::optional<QByteArray> RoomFile::Open(QString *problem)
{
    if (QFileInfo(m_path).isDir()) {
        *problem = QStringLiteral("%1 is a folder, not a file").arg(m_path);
        return std::nullopt;
    }
    const QByteArray name = QFile::encodeName(m_path);
    // Checked before the open that may make the file, whose folder entry Flush then syncs.
    const bool existed = ::access(name.constData(), F_OK) == 0;
    m_descriptor = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (m_descriptor < 0) {
        *problem = SystemProblem(QStringLiteral("%1 cannot be opened"));
        return std::nullopt;
    }
    QByteArray bytes;
    m_size = SizeOf(m_descriptor);
    if (!ReadAt(m_descriptor, 0, m_size, &bytes)) {
        *problem = SystemProblem(QStringLiteral("%1 cannot be read"));
        ::close(m_descriptor);
        m_descriptor = -1;
        return std::nullopt;
    }
    m_end = m_size;
    while (m_end > 0 && bytes.at(m_end - 1) == '\0')
        --m_end;
    // A last record cut short by a stop makes the next Write begin with a line feed.
    m_endsWhole = m_end == 0 || bytes.at(m_end - 1) == End;
    m_folderUnflushed = !existed;
    KeepRoom();
    return Held(bytes);
}

void RoomFile::SetRoom(qint64 room)
{
    m_room = room;
    KeepRoom();
}

void RoomFile::KeepRoom()
{
    // E.g. room 64 KiB, end 41 KiB and size 72 KiB leave 31 KiB, under half, so the file is
    // reserved up to 105 KiB; at end 40 KiB nothing happens.
    if (RoomLeft() >= m_room / 2)
        return;
    const qint64 wanted = m_end + m_room;
    m_refused = !FileSync::Reserve(m_descriptor, m_size, wanted - m_size);
    // A reservation refused part way may have grown the file all the same.
    m_size = SizeOf(m_descriptor);
}

bool RoomFile::Write(const QByteArray &record, QString *problem)
{
    const QByteArray bytes = m_endsWhole ? record : End + record;
    // Lets CutBack zero again what was room and cut off what lay past the old size.
    const qint64 sizeBefore = m_size;
    qsizetype written = 0;
    if (FileSync::WriteAllAt(m_descriptor, m_end, bytes, &written)) {
        m_end += bytes.size();
        m_size = qMax(m_size, m_end);
        m_endsWhole = true;
        KeepRoom();
        return true;
    }
    *problem = SystemProblem(QStringLiteral("%1 cannot be written"));
    // A part that cannot be wiped counts as held and stays unended, so the next record starts
    // after a line feed.
    if (written > 0 && !CutBack(m_end, written, sizeBefore)) {
        m_end += written;
        m_size = qMax(m_size, m_end);
        m_endsWhole = false;
    }
    return false;
}

bool RoomFile::CutBack(qint64 from, qsizetype length, qint64 sizeBefore)
{
    // E.g. from 100, length 30 and size before 110: 10 bytes are zeroed and the file is cut back
    // to 110.
    const qint64 inRoom = qBound<qint64>(0, sizeBefore - from, length);
    qsizetype written = 0;
    if (inRoom > 0 && !FileSync::WriteAllAt(m_descriptor, from, QByteArray(inRoom, '\0'), &written))
        return false;
    return from + length <= sizeBefore || ::ftruncate(m_descriptor, sizeBefore) == 0;
}

bool RoomFile::Flush(QString *problem)
{
    if (!FileSync::SyncFile(m_descriptor)) {
        *problem = SystemProblem(QStringLiteral("%1 was not flushed to disk"));
        return false;
    }
    // Syncs the folder only once after Open made the file; the flag is atomic because Flush may
    // run beside a writer.
    if (m_folderUnflushed && !FileSync::SyncFolderOf(m_path)) {
        *problem = SystemProblem(QStringLiteral("the folder of %1 was not flushed"));
        return false;
    }
    m_folderUnflushed = false;
    return true;
}

bool RoomFile::Clear(QString *problem)
{
    QByteArray bytes;
    // Zeroes each record's first byte first, oldest on, so a stop leaves only whole records held,
    // then zeroes everything up to m_end; the room beyond is untouched.
    if (!ReadAt(m_descriptor, 0, m_end, &bytes)) {
        *problem = SystemProblem(QStringLiteral("%1 cannot be read"));
        return false;
    }
    qsizetype written = 0;
    for (qsizetype start = 0; start >= 0 && start < m_end;) {
        if (bytes.at(start) != '\0' &&
            !FileSync::WriteAllAt(m_descriptor, start, QByteArray(1, '\0'), &written)) {
            *problem = SystemProblem(QStringLiteral("%1 cannot be written"));
            return false;
        }
        const qsizetype lineEnd = bytes.indexOf(End, start);
        start = lineEnd < 0 ? -1 : lineEnd + 1;
    }
    if (!FileSync::WriteAllAt(m_descriptor, 0, QByteArray(m_end, '\0'), &written)) {
        *problem = SystemProblem(QStringLiteral("%1 cannot be written"));
        return false;
    }
    m_end = 0;
    m_endsWhole = true;
    return true;
}
