#pragma once

#include "platform/files/RoomFile.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

// The lines received from the instrument that the store has not taken yet: each is on the disk
// before it is handed on to be stored, so that a kill or a power failure loses none of them; the
// next start stores them. One file in the data folder, written only by the one copy of the
// program that runs there, holding whole records:
//
//   W <tab> <record number> <tab> <line> <tab> <check>      a line that waits
//   S <tab> <record number> <tab> <check>                   that line's wait is settled
//
// each ending in a line feed; the check is a digest of the rest of the record. An instrument line
// holds no tab and no control character (it is checked whole before it is used). A record whose
// check fails, or that a stop cut short while it was written, is left out; its bytes stay in the
// file until the program has kept them elsewhere for a person to read. A record number is given
// once, whatever fails after: a record written in part, or written and not flushed, keeps its
// number from the next line's.
//
// The file keeps room set aside on the disk after its records (RoomFile), so that a full disk
// does not stop the lines received meanwhile from reaching it; the operator is told once that
// room runs low. At a start with lines waiting, what they hold becomes room once they are stored,
// and little more is taken until then (CatchUpShare).
//
// The thread that reads the instrument's line appends, and the system object settles, through the
// one object of the file (Shared); the file is emptied only once nothing in it waits, under the
// same lock as the appends, so that no line written meanwhile is lost with it.
class ReceivedJournal
{
    // The line a port hands on at this moment, with its record.
    struct LineHandedOn
    {
        QString text;
        std::optional<qint64> record;
        QString problem;
        std::optional<qint64> named;
    };

public:
    struct Record
    {
        qint64 number = 0;
        QString line;
    };
    struct Contents
    {
        QList<Record> waiting;        // in the order received
        QList<QByteArray> unreadable; // the bytes of each record left out, without its line end
        // Why the file cannot be used: it cannot be opened for reading and writing, or is a
        // folder. Nothing of it is read then, and it is left as it is.
        QString problem;
    };

    // How a line handed on by the port stands in the journal (TakeHandedOn).
    struct Handed
    {
        enum Kind {
            // Not handed on from the line by a port that keeps lines: the taker keeps it.
            NotHandedOn,
            // On the disk as `record`, now the taker's to settle.
            Kept,
            // It could not be written: `problem` says why, and `named` is its name's number in
            // the list of lines not kept (LinesNotKept), where that list took it.
            NotKept,
            // Its record was taken with the waiting lines already (TakeWaiting): it is stored from
            // there, not again.
            TakenAlready,
        };
        Kind kind = NotHandedOn;
        qint64 record = 0;
        QString problem;
        std::optional<qint64> named;
    };

    // The room set aside: an hour of the most the instrument sends. It loads one tube a cycle,
    // and a cycle lasts at least a second, so a second brings at most one finished sample (a
    // test reaches the luminometer a cycle) and two test statuses (a tube loaded, a tube
    // measured). A FINISHED line of one result runs to some 200 bytes (172 for the tests' TSH
    // sample), a TESTSTATUS line to some 50, and each record adds 30 (kind, number, check): some
    // 360 bytes a second, 1,300,000 an hour; 2 MiB holds an hour of lines half as long again
    // (names, remarks). The line itself could carry more (9600 baud, 8N1: 960 bytes a second),
    // but not of run lines; and the room must fit beside the database and its own log (up to
    // 4 MB) on a small disk.
    static constexpr qint64 Room = 2 * 1024 * 1024;
    // The room runs low below this share of it: the operator is told.
    static constexpr qint64 LowShare = 4;
    // While lines an earlier run left wait, the room is what their records free once they are
    // stored (the file is emptied then, and keeps its size), and at least this share of it past
    // them: what a disk freed after it was full gives goes to storing them first, not to a room
    // taken again beside them. That share holds the record of each of them settled (some 30
    // bytes against the 200 to 400 of a FINISHED line's) and minutes of the lines that arrive
    // meanwhile.
    static constexpr qint64 CatchUpShare = 8;

    explicit ReceivedJournal(QString path, qint64 room = Room);
    ReceivedJournal(const ReceivedJournal &) = delete;
    ReceivedJournal &operator=(const ReceivedJournal &) = delete;

    // The journal of the data folder.
    static QString InDataFolder();
    // The one object of the file at that path in this program, while anyone holds it; the room
    // is the one it was first made with.
    static std::shared_ptr<ReceivedJournal> Shared(const QString &path, qint64 room = Room);

    const QString &Path() const { return m_path; }
    // What the file holds now, read without changing it.
    Contents Read() const;
    // Whether any line waits in the file at that path (the simulated instrument asks before it
    // starts afresh).
    static bool HoldsWaitingLines(const QString &path);

    // Appends the line, on the disk before it returns; its record number, or nothing with the
    // reason in `problem` (its record, if any of it reached the file, is then never read back
    // as waiting). Safe from any thread; the flush holds no lock.
    std::optional<qint64> Append(const QString &line, QString *problem);
    // Appends a line its caller handles itself, as Append does: TakeWaiting does not give it
    // until the caller gives it back.
    std::optional<qint64> AppendTaken(const QString &line, QString *problem);
    // About how many more lines the room set aside holds, once the disk is full and less than a
    // share of the room is left; given once for each time the room runs low.
    std::optional<qint64> RoomRunningLow();
    // The line was stored, or will never be: its record no longer waits. Not flushed to disk: a
    // line read again after a power failure is found stored by the store. Once nothing waits
    // (and the bytes of unreadable records are kept elsewhere) the file is emptied.
    void Settle(qint64 number);

    // The waiting lines nobody has taken yet, in order, each now the caller's: what an earlier
    // run left, what arrived while nobody listened, and what a port has on the disk and has not
    // handed on yet. The records left unreadable are given the first time only; the problem
    // each time.
    Contents TakeWaiting();
    // Lines taken and not settled that their taker lets go of (a session that ends): the next
    // TakeWaiting gives them again.
    void GiveBack(const QList<qint64> &numbers);
    // The bytes of the unreadable records are kept elsewhere: the file may be emptied.
    void UnreadableKeptElsewhere();

    // While it lives, the line the port hands on is that one, kept as `record` or, where it could
    // not be written, not kept for `problem` and named as `named`. Used on the thread that hands
    // lines on.
    class HandingOn
    {
    public:
        HandingOn(ReceivedJournal *journal, const QString &line, std::optional<qint64> record,
                  const QString &problem, std::optional<qint64> named = std::nullopt);
        ~HandingOn();
        HandingOn(const HandingOn &) = delete;
        HandingOn &operator=(const HandingOn &) = delete;

    private:
        ReceivedJournal *m_journal;
        std::optional<LineHandedOn> m_previous;
    };
    // How the line being handed on stands; NotHandedOn for another line.
    Handed TakeHandedOn(const QString &line);

private:
    struct Parsed
    {
        Contents contents;
        qint64 lastNumber = 0;
    };
    static Parsed Parse(const QByteArray &bytes);
    std::optional<qint64> AppendRecord(const QString &line, QString *problem, bool bTaken);
    // Reads the file once, under the lock.
    void Load();
    void Empty();

    const QString m_path;
    const qint64 m_room;
    QMutex m_mutex;
    bool m_loaded = false;
    QString m_problem;
    RoomFile m_file;
    qint64 m_lastNumber = 0;
    // The size of the latest line's record, by which the room left is counted in lines.
    qint64 m_lastRecordSize = 1;
    bool m_roomLowTold = false;
    // Lines an earlier run left wait: the room is counted from what they free (CatchUpShare).
    bool m_catchingUp = false;
    // The records that wait, by number, and those of them a taker holds.
    QMap<qint64, QString> m_waiting;
    QSet<qint64> m_taken;
    // Those written and not yet flushed to the disk.
    QSet<qint64> m_flushing;
    QList<QByteArray> m_unreadable;
    bool m_unreadableGiven = false;
    bool m_unreadableKept = true;
    std::optional<LineHandedOn> m_handingOn;
};
