/*
 * Writes the simulator's events to a log file that Open truncates and limits to its owner. Each
 * event method builds its text and hands it to Write, which puts the local time and the kind in
 * front, makes control characters printable through MessageQuote and flushes the line at once.
 * Write does nothing while no file is open, so after an Open with an empty path, or one that
 * failed, every event call does nothing.
 */
#include "platform/instrument/SimulatorLog.h"

#include "components/PrivateFileModes.h"
#include "platform/files/PrivateFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <QtDebug>

#include "platform/instrument/MessageQuote.h"

void SimulatorLog::Open(const QString &sPath)
{
    // Closing first ends any earlier log before m_file is pointed at the new path.
    Close();
    if (sPath.isEmpty())
        return;
    m_file.setFileName(sPath);
    // The log holds whole result lines with patient names.
    PrivateFiles::MakeFolder(QFileInfo(sPath).absolutePath());
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text, OwnerFileMode) ||
        !m_file.setPermissions(OwnerFileMode))
        qWarning().noquote() << "The simulator log" << sPath
                             << "cannot be written:" << m_file.errorString();
}

void SimulatorLog::Close()
{
    if (m_file.isOpen())
        m_file.close();
}

void SimulatorLog::Skipped(qint32 lLineNumber, const QString &sReason)
{
    Write("SKIPPED", QStringLiteral("line %1: %2").arg(lLineNumber).arg(sReason));
}

void SimulatorLog::LoopedBack(qint32 lLineNumber)
{
    Write("LOOP", QStringLiteral("back to line %1").arg(lLineNumber));
}

void SimulatorLog::RunAgain(const QStringList &entries)
{
    Write("RESTART",
          QStringLiteral("%1 %2 run again from the beginning: %3")
              .arg(entries.size())
              .arg(entries.size() == 1 ? QStringLiteral("entry") : QStringLiteral("entries"))
              .arg(entries.join(QStringLiteral(", "))));
}

void SimulatorLog::Write(const char *sKind, const QString &sText)
{
    if (!m_file.isOpen())
        return;
    const QString line =
        QStringLiteral("%1 %2 %3\n")
            .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")),
                 QLatin1String(sKind), MessageQuote::Printable(sText));
    m_file.write(line.toUtf8());
    // Each line is flushed as it is written, so the file is current while the simulator runs.
    m_file.flush();
}
