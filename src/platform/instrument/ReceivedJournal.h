#pragma once

#include <QList>
#include <QString>
#include <optional>

// The lines received from the instrument that the store has not taken yet: each is on the disk
// before the store is tried or before it waits, so that a kill or a power failure loses none of
// them; the next start stores them. One file in the data folder, written only by the one copy of
// the program that runs there, holding whole records:
//
//   W <tab> <record number> <tab> <line> <tab> <check>      a line that waits
//   S <tab> <record number> <tab> <check>                   that line's wait is settled
//
// each ending in a line feed; the check is a digest of the rest of the record. An instrument line
// holds no tab and no control character (it is checked whole before it is used). A record that a
// stop cut short while it was written (the last one, without its end) is left out and cut off,
// so the next one starts whole; any other record whose check fails is left out and counted.
class ReceivedJournal
{
public:
    struct Record
    {
        qint64 number = 0;
        QString line;
    };
    struct Contents
    {
        QList<Record> waiting; // in the order received
        qint32 unreadable = 0; // records left out: damaged, or cut short by a stop
    };

    explicit ReceivedJournal(QString path);
    // The journal of the data folder.
    static QString InDataFolder();

    const QString &Path() const { return m_path; }
    // The lines that wait, in order; cuts off a record a stop left half written.
    Contents Read();
    // Whether any line waits in the file at that path (the simulated instrument asks before it
    // starts afresh).
    static bool HoldsWaitingLines(const QString &path);

    // Appends the line, on the disk before it returns; its record number, or nothing with the
    // reason in `problem`.
    std::optional<qint64> Append(const QString &line, QString *problem);
    // The line was stored, or will never be: its record no longer waits. Not flushed to disk: a
    // line read again after a power failure is found stored by the store.
    void Settle(qint64 number);
    // Nothing waits any more: the file is emptied.
    void Clear();

private:
    struct Parsed
    {
        Contents contents;
        qint64 lastNumber = 0;
        qsizetype wholeLength = 0; // the bytes up to the end of the last whole record
    };
    static Parsed Parse(const QByteArray &bytes);

    QString m_path;
    // The highest record number in the file, once it has been read.
    std::optional<qint64> m_lastNumber;
};
