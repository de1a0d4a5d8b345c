/*
 * Reads a simulator message file into timed entries. Load opens the file, and Parse splits it on
 * LF, decodes each line with InstrumentLineReader and passes the readable ones to ReadLine;
 * refused lines become problems. ReadLine skips blanks and # comments and records the first @loop
 * as an index into the entries. It passes @dated to ReadDated, and otherwise needs a delay from 0
 * to MaxDelayMs followed by a message InstrumentMessage::Parse accepts. CheckLoop then drops a
 * loop whose entries take no time, and MoveDatesTo later shifts message dates by the offset from
 * the @dated day.
 */
#include "platform/instrument/SimulatorScript.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "components/InstrumentLink.h"
#include "components/OutsideText.h"
#include "platform/instrument/InstrumentLineReader.h"
#include "platform/instrument/InstrumentMessage.h"

namespace {

const QString LoopMark = QStringLiteral("@loop");
const QString DatedMark = QStringLiteral("@dated");

} // namespace

SimulatorScript SimulatorScript::Load(const QString &sPath)
{
    QFile file(sPath);
    if (sPath.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw ComError(InstrumentLinkError::PortNotOpened, QStringLiteral("InstrumentPort"),
                       QStringLiteral("The simulator's message file \"%1\" cannot be read: %2")
                           .arg(ShownOutsideText(sPath), sPath.isEmpty()
                                                             ? QStringLiteral("no file is set")
                                                             : file.errorString()));
    return Parse(file.readAll());
}

SimulatorScript SimulatorScript::Parse(const QByteArray &text)
{
    SimulatorScript script;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Line numbers count from 1 and include blank, comment and refused lines, so they match
        // the file.
        const qint32 lineNumber = static_cast<qint32>(i + 1);
        const InstrumentLineReader::Line line = InstrumentLineReader::Decode(lines[i]);
        if (line.refusal.isEmpty())
            script.ReadLine(line.text.trimmed(), lineNumber);
        else
            script.m_problems.append({lineNumber, line.refusal});
    }
    script.CheckLoop();
    return script;
}

void SimulatorScript::ReadLine(const QString &sLine, qint32 lLineNumber)
{
    if (sLine.isEmpty() || sLine.startsWith(QLatin1Char('#')))
        return;
    if (sLine == LoopMark) {
        if (m_loopStart >= 0) {
            m_problems.append({lLineNumber, QStringLiteral("Only the first @loop counts.")});
            return;
        }
        // The loop starts at the next entry's index: @loop after 3 entries gives 3. At the end of
        // the file it gives Entries().size(), which CheckLoop then drops because it takes no time.
        m_loopStart = m_entries.size();
        m_loopLine = lLineNumber;
        return;
    }
    if (InstrumentMessage::KeywordOf(sLine) == DatedMark) {
        ReadDated(sLine.mid(DatedMark.size()).trimmed(), lLineNumber);
        return;
    }
    // The first word is the delay: "500 STATE …" gives a delay of 500 and the message "STATE …".
    const QString delayText = InstrumentMessage::KeywordOf(sLine);
    bool ok = false;
    const qint32 delay = delayText.toInt(&ok);
    // MaxDelayMs is 3 600 000, one hour.
    if (!ok || delay < 0 || delay > MaxDelayMs) {
        m_problems.append({lLineNumber, QStringLiteral("\"%1\" is not a delay in milliseconds "
                                                       "from 0 to %2.")
                                            .arg(delayText)
                                            .arg(MaxDelayMs)});
        return;
    }
    const QString message = sLine.mid(delayText.size()).trimmed();
    try {
        // The message is parsed only to refuse bad lines here; the entry keeps its text.
        InstrumentMessage::Parse(message);
    } catch (const ComError &error) {
        m_problems.append({lLineNumber, error.description()});
        return;
    }
    m_entries.append({delay, message, lLineNumber});
}

void SimulatorScript::ReadDated(const QString &sDay, qint32 lLineNumber)
{
    if (m_datedAs.isValid()) {
        m_problems.append({lLineNumber, QStringLiteral("Only the first @dated counts.")});
        return;
    }
    const QDate day = QDate::fromString(sDay, Qt::ISODate);
    // The text must read back exactly as toString writes it, so only a full yyyy-MM-dd date
    // passes.
    if (!day.isValid() || day.toString(Qt::ISODate) != sDay) {
        m_problems.append({lLineNumber, QStringLiteral("\"%1\" is not a date written yyyy-MM-dd.")
                                            .arg(ShownOutsideText(sDay))});
        return;
    }
    m_datedAs = day;
}

void SimulatorScript::MoveDatesTo(const QDate &day)
{
    if (!m_datedAs.isValid() || !day.isValid())
        return;
    // A file dated 10 days before the target day moves each date 10 days later; a later @dated
    // gives a negative count.
    const qint64 days = m_datedAs.daysTo(day);
    // A field's value that is a date, alone or before its time.
    static const QRegularExpression date(QStringLiteral("=(\\d{4}-\\d{2}-\\d{2})(?=T|\\s|$)"));
    for (Entry &entry : m_entries) {
        QString moved;
        qsizetype copied = 0;
        for (const QRegularExpressionMatch &match : date.globalMatch(entry.message)) {
            const QDate written = QDate::fromString(match.captured(1), Qt::ISODate);
            // A match that is no real date, such as month 13, is left as it is written.
            if (!written.isValid())
                continue;
            // The text between the previous date and this one is copied unchanged.
            moved += QStringView(entry.message).mid(copied, match.capturedStart(1) - copied);
            moved += written.addDays(days).toString(Qt::ISODate);
            copied = match.capturedEnd(1);
        }
        moved += QStringView(entry.message).mid(copied);
        entry.message = moved;
    }
}

// Replaying a part that takes no time would never let anything else run.
void SimulatorScript::CheckLoop()
{
    if (m_loopStart < 0)
        return;
    // qint64: many entries of up to an hour each could overflow a 32-bit sum.
    qint64 loopTime = 0;
    for (qsizetype i = m_loopStart; i < m_entries.size(); ++i)
        loopTime += m_entries[i].delayMs;
    if (loopTime > 0)
        return;
    m_problems.append({m_loopLine, QStringLiteral("The lines after @loop take no time; they "
                                                  "are replayed once.")});
    m_loopStart = -1;
}
