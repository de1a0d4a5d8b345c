#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// The session's events that the session event log did not take before the session ended (another
// program held the database, the disk was full), kept beside the journal of received lines for
// the next start, which writes them to the log first, in the order they came. On the disk before
// Keep returns, in room set aside at the start of a session (RoomFile), so that a full disk keeps
// them too. Used on the thread of the screens.
namespace EventsKeptAside {

struct Event
{
    QDateTime time;
    qint32 number = 0;
    QString source;
    QString addition;
    QString userID;
};

// The file in the data folder.
QString Path();
// Sets the room aside (a session starts): a later Keep does not wait for a disk with room.
void SetRoomAside();
// Appends the events, on the disk before it returns; false with the reason in `problem`.
bool Keep(const QList<Event> &events, QString *problem);
// The events kept, oldest first; a record that cannot be read back is left out.
QList<Event> Kept();
// They are in the log now: the file is cleared, and keeps its room.
void Clear();

} // namespace EventsKeptAside
