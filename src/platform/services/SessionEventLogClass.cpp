/*
 * Reads the session event log out of the event store. SessionStart finds where the session under
 * way began, CountEvents turns a time range into a span, and GetEvents pages through that span,
 * turning each kept record into a display item. Severities are worded through the string table set
 * by SetStringTable, or by built-in English words when none is set. A severity with no word shows
 * as its number. The store is fetched through New on each call, so the string table is the only
 * state the class keeps.
 */
#include "platform/services/SessionEventLogClass.h"

#include "components/ComponentRegistry.h"
#include "components/DisplayText.h"
#include "components/ErrorMonitor.h"
#include "components/StringTable.h"
#include "platform/services/SessionCheckEvents.h"

#include <QHash>

namespace {

// The word of each severity the monitor gives: 0 a session event, 1 to 3 the error list's,
// 11 to 13 the alarm's.
struct SeverityWord
{
    qint32 severity;
    qint32 lText;
    const char *english;
};

// Pairs each severity's text number in the string table with its English fallback; no two rows
// share a severity, so the first match is the only one.
constexpr SeverityWord SeverityWords[] = {
    {0, 5600, "Event"},         {1, 5601, "Note"},         {2, 5602, "Warning"},
    {3, 5603, "Error"},         {11, 5604, "Alarm: note"}, {12, 5605, "Alarm: warning"},
    {13, 5606, "Alarm: error"},
};

QString SeverityText(qint32 severity, const StringTable *table)
{
    for (const SeverityWord &word : SeverityWords) {
        if (word.severity == severity)
            return table ? table->GetString(word.lText) : QString::fromLatin1(word.english);
    }
    // A severity missing from the list, such as 4, shows as "4".
    return QString::number(severity);
}

} // namespace

void SessionEventLogClass::SetStringTable(std::shared_ptr<StringTable> objStringTable)
{
    m_objStringTable = std::move(objStringTable);
}

QDateTime SessionEventLogClass::SessionStart()
{
    const std::optional<SessionEventRecord> start =
        SessionCheckEvents::CurrentSessionStart(*New<SessionEventStore>());
    // No start event gives an invalid date and time, which CountEvents answers with an empty span.
    return start ? start->DateTime : QDateTime();
}

SessionEventSpan SessionEventLogClass::CountEvents(const QDateTime &dtFrom, const QDateTime &dtTo)
{
    if (!dtFrom.isValid())
        return {};
    return New<SessionEventStore>()->SpanBetween(dtFrom, dtTo);
}

QList<SessionEventItem> SessionEventLogClass::GetEvents(const SessionEventSpan &span, qint32 lFirst,
                                                        qint32 lCount)
{
    // lFirst counts from 1: a first of 1 with a count of 50 asks the store for at most 50 records
    // from offset 0.
    if (span.Count == 0 || lFirst < 1 || lCount < 1)
        return {};
    const QList<SessionEventRecord> records =
        New<SessionEventStore>()->EventsIn(span, lFirst - 1, lCount);
    QList<SessionEventItem> items;
    items.reserve(records.size());
    // A long session repeats a few severities: each is worded once.
    QHash<qint32, QString> severityTexts;
    const DisplayText shown;
    for (const SessionEventRecord &record : records) {
        auto severity = severityTexts.constFind(record.SeverityLevel);
        if (severity == severityTexts.constEnd())
            severity = severityTexts.insert(
                record.SeverityLevel, SeverityText(record.SeverityLevel, m_objStringTable.get()));
        items.append(ItemOf(record, *severity, shown));
    }
    return items;
}

SessionEventItem SessionEventLogClass::ItemOf(const SessionEventRecord &record,
                                              const StringTable *table, const DisplayText &shown)
{
    // Words the severity anew on each call; GetEvents uses the other overload so that it can reuse
    // the words.
    return ItemOf(record, SeverityText(record.SeverityLevel, table), shown);
}

SessionEventItem SessionEventLogClass::ItemOf(const SessionEventRecord &record,
                                              const QString &sSeverity, const DisplayText &shown)
{
    SessionEventItem item;
    item.lEventNumber = record.Code;
    item.sDate = shown.Date(record.DateTime.date());
    item.sTime = shown.Time(record.DateTime.time());
    item.sSeverityLevel = sSeverity;
    // A message "Door open" with the additional string "left" reads "Door open left"; an empty
    // additional string adds no trailing space.
    item.sEventMessage = record.AdditionalString.isEmpty()
                             ? record.Message
                             : record.Message + QLatin1Char(' ') + record.AdditionalString;
    return item;
}
