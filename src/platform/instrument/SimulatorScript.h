#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

// A simulator message file read into the lines to replay (resources/simulator/FORMAT.md).
// Lines it cannot read are listed as problems with their line numbers and left out.
class SimulatorScript
{
public:
    struct Entry
    {
        qint32 delayMs; // after the previous message
        QString message;
        qint32 lineNumber;
    };
    struct Problem
    {
        qint32 lineNumber;
        QString reason;
    };

    static constexpr qint32 MaxDelayMs = 3600 * 1000;

    // Raises InstrumentLinkError::PortNotOpened when the file cannot be read.
    static SimulatorScript Load(const QString &sPath);
    // The file's bytes: UTF-8 text, lines ended by LF or CR LF.
    static SimulatorScript Parse(const QByteArray &text);

    const QList<Entry> &Entries() const { return m_entries; }
    // Index of the entry that replay goes back to after the last one; -1 when replay ends.
    qsizetype LoopStart() const { return m_loopStart; }
    const QList<Problem> &Problems() const { return m_problems; }
    // The day the file's dates are written as of (its @dated line); none without one.
    QDate DatedAs() const { return m_datedAs; }
    // Moves every date of the messages by the days from DatedAs to the day; a file without
    // @dated keeps its dates.
    void MoveDatesTo(const QDate &day);

private:
    void ReadLine(const QString &sLine, qint32 lLineNumber);
    void ReadDated(const QString &sDay, qint32 lLineNumber);
    void CheckLoop();

    QList<Entry> m_entries;
    qsizetype m_loopStart = -1;
    qint32 m_loopLine = 0;
    QDate m_datedAs;
    QList<Problem> m_problems;
};
