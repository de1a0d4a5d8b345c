/*
 * Keeps the names of lines the journal refused in a second ReceivedJournal of Room bytes,
 * lines-not-kept.journal, in the journal's folder. Add appends a name and Strike settles it. Take
 * hands over the waiting names and the unreadable records; KeptElsewhere or GiveBack then settles
 * them or returns them.
 */
#include "platform/instrument/LinesNotKept.h"

#include "platform/instrument/UnreadableRecords.h"

#include <QFileInfo>

LinesNotKept::LinesNotKept(const QString &journalPath)
    : m_list(ReceivedJournal::Shared(
          QFileInfo(journalPath).absolutePath() + QStringLiteral("/lines-not-kept.journal"), Room))
{}

QString LinesNotKept::Name(const QString &line)
{
    // A value is read whole only up to the blank or tab after it: the line's last one too.
    return UnreadableRecords::Name(line.toUtf8() + '\t');
}

std::optional<qint64> LinesNotKept::Add(const QString &line)
{
    QString problem;
    // The reason for a refusal is dropped here; only the empty result shows it.
    return m_list->Append(Name(line), &problem);
}

void LinesNotKept::Strike(qint64 number)
{
    m_list->Settle(number);
}

LinesNotKept::Left LinesNotKept::Take()
{
    const ReceivedJournal::Contents contents = m_list->TakeWaiting();
    Left left;
    for (const ReceivedJournal::Record &record : contents.waiting) {
        left.names.append(record.line);
        left.numbers.append(record.number);
    }
    // Unreadable records carry no number, so only the unreadable flag lets KeptElsewhere release
    // them.
    for (const QByteArray &bytes : contents.unreadable)
        left.names.append(QString::fromUtf8(bytes));
    left.unreadable = !contents.unreadable.isEmpty();
    return left;
}

void LinesNotKept::KeptElsewhere(const Left &left)
{
    for (const qint64 number : left.numbers)
        m_list->Settle(number);
    if (left.unreadable)
        m_list->UnreadableKeptElsewhere();
}

void LinesNotKept::GiveBack(const Left &left)
{
    m_list->GiveBack(left.numbers);
}
