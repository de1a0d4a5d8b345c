#pragma once

#include <QFile>
#include <QList>
#include <QString>

// The simulator's log: one line per event, "<local time> <KIND> <text>", where KIND is SENT
// (the simulated instrument to the program), RECEIVED (the program to the instrument),
// SKIPPED (a message-file line left out), LOOP, WORKLIST (the worklist could not be read),
// KITS (the kit registry could not be read), REAGENTS (the kept reagent counts could not be read
// or written) or RESTART (entries started before run again). Control characters are written as
// \xNN.
class SimulatorLog
{
public:
    // Starts a new log, making its folder when needed; an empty path keeps none. A file that
    // cannot be written is named once on the warning output and the simulator runs without a
    // log.
    void Open(const QString &sPath);
    void Close();

    void Sent(const QString &sLine) { Write("SENT", sLine); }
    void Received(const QString &sLine) { Write("RECEIVED", sLine); }
    void Skipped(qint32 lLineNumber, const QString &sReason);
    void LoopedBack(qint32 lLineNumber);
    void WorklistUnread(const QString &sReason) { Write("WORKLIST", sReason); }
    void KitsUnread(const QString &sReason) { Write("KITS", sReason); }
    void ReagentsNotKept(const QString &sReason) { Write("REAGENTS", sReason); }
    void RunAgain(const QStringList &entries);

private:
    void Write(const char *sKind, const QString &sText);

    QFile m_file;
};
