#include "platform/files/EventsKeptAside.h"

#include "components/FileSync.h"
#include "platform/files/AppPaths.h"
#include "platform/files/RoomFile.h"

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace {

// Room for the events of a session's end, some 700 bytes each at most (the addition is cut at
// 255 characters): about ninety.
constexpr qint64 Room = 64 * 1024;
constexpr char Separator = '\t';
constexpr qsizetype CheckLength = 16;

QByteArray Check(const QByteArray &body)
{
    return QCryptographicHash::hash(body, QCryptographicHash::Sha256).toHex().left(CheckLength);
}

// The texts may hold tabs and line ends: each is kept in base 64.
QByteArray Text(const QString &text)
{
    return text.toUtf8().toBase64();
}

QString TextOf(const QByteArray &field)
{
    return QString::fromUtf8(QByteArray::fromBase64(field));
}

QByteArray Record(const EventsKeptAside::Event &event)
{
    const QByteArray body = event.time.toString(Qt::ISODateWithMs).toUtf8() + Separator +
                            QByteArray::number(event.number) + Separator + Text(event.source) +
                            Separator + Text(event.addition) + Separator + Text(event.userID);
    return body + Separator + Check(body) + '\n';
}

std::optional<EventsKeptAside::Event> EventOf(const QByteArray &record)
{
    const qsizetype checkAt = record.lastIndexOf(Separator);
    const QByteArray body = record.left(checkAt);
    const QList<QByteArray> fields = body.split(Separator);
    bool numbered = false;
    const qint32 number = fields.value(1).toInt(&numbered);
    if (checkAt <= 0 || record.mid(checkAt + 1) != Check(body) || fields.size() != 5 || !numbered)
        return std::nullopt;
    return EventsKeptAside::Event{
        QDateTime::fromString(QString::fromUtf8(fields[0]), Qt::ISODateWithMs), number,
        TextOf(fields[2]), TextOf(fields[3]), TextOf(fields[4])};
}

} // namespace

namespace EventsKeptAside {

QString Path()
{
    return AppPaths::dataDir() + QStringLiteral("/session-events.aside");
}

void SetRoomAside()
{
    RoomFile file(Path(), Room);
    QString problem;
    file.Open(&problem);
}

bool Keep(const QList<Event> &events, QString *problem)
{
    RoomFile file(Path(), Room);
    if (!file.Open(problem))
        return false;
    for (const Event &event : events) {
        if (!file.Write(Record(event), problem))
            return false;
    }
    if (!file.Flush(problem))
        return false;
    // The room set aside at the session's start made the file, and its folder was not flushed
    // then, so that the start waits for no disk: the events count only once the name is there.
    if (!FileSync::SyncFolderOf(Path())) {
        *problem = QStringLiteral("the folder of %1 was not flushed: %2")
                       .arg(Path(), QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return true;
}

QList<Event> Kept()
{
    QFile file(Path());
    QList<Event> events;
    if (!file.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray &record : RoomFile::Held(file.readAll()).split('\n')) {
        if (const std::optional<Event> event = EventOf(record))
            events.append(*event);
    }
    return events;
}

void Clear()
{
    RoomFile file(Path(), Room);
    QString problem;
    if (file.Open(&problem))
        file.Clear(&problem);
}

} // namespace EventsKeptAside
