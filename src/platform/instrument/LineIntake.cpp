#include "platform/instrument/LineIntake.h"

#include "platform/instrument/InstrumentMessage.h"

LineIntake::LineIntake(std::shared_ptr<ReceivedJournal> journal) : m_journal(std::move(journal)) {}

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
        Line line{read.text, read.refusal, false, std::nullopt, QString(), read.batch};
        if (line.refusal.isEmpty() && IsRunLine(line.text)) {
            line.runLine = true;
            line.record = m_journal->Append(line.text, &line.notKept);
        }
        lines.append(line);
    }
    return lines;
}
