/*
 * Cuts bytes into lines with the reader and appends each unrefused run line to the journal. A line
 * the journal does not take is then named in the not-kept list, whose file lies beside the
 * journal's.
 */
#include "platform/instrument/LineIntake.h"

#include "platform/instrument/InstrumentMessage.h"

LineIntake::LineIntake(std::shared_ptr<ReceivedJournal> journal)
    : m_journal(std::move(journal)), m_notKept(m_journal->Path())
{}

bool LineIntake::IsRunLine(const QString &text)
{
    const QString keyword = InstrumentMessage::KeywordOf(text);
    return (keyword == QLatin1String("FINISHED") || keyword == QLatin1String("TESTSTATUS")) &&
           !InstrumentMessage::CharacterProblem(text);
}

QList<LineIntake::Line> LineIntake::Take(const QByteArray &bytes, const QString &sSource,
                                         quint64 nBatch)
{
    QList<Line> lines;
    for (const InstrumentLineReader::Line &read : m_reader.Take(bytes, sSource, nBatch)) {
        Line line;
        line.text = read.text;
        line.refusal = read.refusal;
        line.batch = read.batch;
        // Refused lines and lines with other keywords pass through with runLine false and no
        // record.
        if (line.refusal.isEmpty() && IsRunLine(line.text)) {
            line.runLine = true;
            line.record = m_journal->Append(line.text, &line.notKept);
            if (!line.record)
                line.named = m_notKept.Add(line.text);
        }
        lines.append(line);
    }
    return lines;
}
