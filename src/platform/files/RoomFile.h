#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <optional>

// A file of records, each ending in a line feed, written one after another from its start, with
// room set aside after them on the disk: the file is kept `room` bytes longer than what it
// holds, its tail zeros, so that a full disk still takes the next records until that room is
// spent, whatever then stops the program. What it holds ends at the zeros; a record whose first
// byte is zero was cleared and is no longer held. Only its owner may open it (0600): the records
// may carry patient names.
//
// Written by one thread at a time (its owner's lock); Flush may run on any thread meanwhile.
class RoomFile
{
public:
    RoomFile(QString path, qint64 room);
    ~RoomFile();
    RoomFile(const RoomFile &) = delete;
    RoomFile &operator=(const RoomFile &) = delete;

    // What a file of this kind holds, given its bytes: its records up to the zeros, those cleared
    // left out. The last may lack its line end (a stop cut it short while it was written).
    static QByteArray Held(const QByteArray &bytes);

    // Opens the file, making it when it is missing, and sets the room aside where the disk gives
    // it; what it holds, or nothing with the reason in `problem` (a folder in its place, no right
    // to read and write it): the file is then left as it is.
    std::optional<QByteArray> Open(QString *problem);
    bool IsOpen() const { return m_descriptor >= 0; }
    // The room kept after what the file holds from now on: set aside at once where less than
    // half of it is left, and again each time what the file holds takes half of it.
    void SetRoom(qint64 room);

    // Writes the record at the end of what the file holds, on a line of its own; handed to the
    // system, not flushed. A part written (a full disk) is cut back, or, where even that fails,
    // ended by the next record's line feed, so that no record ever runs into the next. False
    // with the reason in `problem`.
    bool Write(const QByteArray &record, QString *problem);
    // Everything written is on the disk before it returns (and the folder's entry of the file
    // made at Open). Safe while another thread writes: it never changes what the file holds.
    bool Flush(QString *problem);
    // Clears every record: the file holds nothing, and keeps its room. A stop part way leaves
    // the records it had not cleared yet whole, never a part of one: each is marked cleared by
    // its first byte, from the first on, before any of it is wiped.
    bool Clear(QString *problem);

    // The bytes set aside after what the file holds.
    qint64 RoomLeft() const { return m_size - m_end; }
    // The disk refused to set the room aside again, once what the file holds ate into it: a
    // full disk, on which the records now spend the room.
    bool RoomRefused() const { return m_refused; }

private:
    // Sets the room aside again once what the file holds has taken half of it.
    void KeepRoom();
    // The part written at `from` is wiped (zeros where the file had room, cut off beyond).
    bool CutBack(qint64 from, qsizetype length, qint64 sizeBefore);
    QString SystemProblem(const QString &what) const;

    const QString m_path;
    qint64 m_room;
    int m_descriptor = -1;
    // Where what it holds ends, and the file's size.
    qint64 m_end = 0;
    qint64 m_size = 0;
    bool m_endsWhole = true;
    bool m_refused = false;
    // The file was made and its folder not yet flushed.
    std::atomic<bool> m_folderUnflushed{false};
};
