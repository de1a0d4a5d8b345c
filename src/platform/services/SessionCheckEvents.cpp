/*
 * Finds sessions in the event store by their start events, passing the largest ID as the bound
 * wherever no stored record should be excluded. InterruptedPreviousSession joins stored records
 * with those still waiting to be kept, finds the session before the current one, and reports it
 * only when no SessionEnded event is among its records. PrintEventLog turns records into report
 * rows.
 */
#include "platform/services/SessionCheckEvents.h"

#include "components/ComponentRegistry.h"
#include "components/DisplayText.h"
#include "components/ReportManager.h"
#include "platform/services/SessionEventLogClass.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qint64 AfterEveryID = std::numeric_limits<qint64>::max();
const QList<qint32> SessionStarts = {MainError::SessionStartedStandard,
                                     MainError::SessionStartedKestrin};

} // namespace

namespace SessionCheckEvents {

std::optional<SessionEventRecord> CurrentSessionStart(SessionEventStore &store)
{
    return store.LastOf(SessionStarts, AfterEveryID);
}

QList<SessionEventRecord> CurrentSession(SessionEventStore &store)
{
    const std::optional<SessionEventRecord> start = CurrentSessionStart(store);
    // Before any session there is no start event, and the result is empty.
    return start ? store.EventsFrom(start->ID, AfterEveryID) : QList<SessionEventRecord>();
}

std::optional<QList<SessionEventRecord>>
InterruptedPreviousSession(SessionEventStore &store, const QList<SessionEventRecord> &notYetKept)
{
    QList<qsizetype> startsNotKept;
    for (qsizetype i = 0; i < notYetKept.size(); ++i) {
        if (SessionStarts.contains(notYetKept[i].Number))
            startsNotKept.append(i);
    }
    QList<SessionEventRecord> records;
    // With two or more waiting starts, the previous session lies wholly among the waiting records.
    // For starts at 0 and 3, mid(0, 3) gives records 0 to 2.
    if (startsNotKept.size() >= 2) {
        const qsizetype previous = startsNotKept[startsNotKept.size() - 2];
        records = notYetKept.mid(previous, startsNotKept.constLast() - previous);
    } else {
        // The current session's start is the last one stored unless it waits to be kept.
        const bool currentWaits = !startsNotKept.isEmpty();
        const std::optional<SessionEventRecord> last = store.LastOf(SessionStarts, AfterEveryID);
        if (!last)
            return std::nullopt;
        const std::optional<SessionEventRecord> previous =
            currentWaits ? last : store.LastOf(SessionStarts, last->ID);
        if (!previous)
            return std::nullopt;
        // Waiting records that come before the waiting start belong to the previous session. With
        // that start at index 2, records 0 and 1 are appended after the stored ones.
        records = store.EventsFrom(previous->ID, currentWaits ? AfterEveryID : last->ID);
        if (currentWaits)
            records.append(notYetKept.mid(0, startsNotKept.constFirst()));
    }
    const bool ended = std::any_of(records.cbegin(), records.cend(), [](const auto &record) {
        return record.Number == MainError::SessionEnded;
    });
    return ended ? std::nullopt : std::optional(records);
}

QString PrintEventLog(const QList<SessionEventRecord> &records)
{
    QVariantList rows;
    const DisplayText shown;
    // One DisplayText serves every row.
    for (const SessionEventRecord &record : records)
        rows.append(SessionEventLogClass::ItemOf(record, nullptr, shown).ToVariant());
    return New<ReportManager>()->PrintReport(EventLogReport, 0, rows, {}, {});
}

void RaiseUnknownKind(const QString &check, qint32 kind)
{
    // The check's name becomes the error's source.
    throw ComError(ComError::InvalidArgument, check,
                   QStringLiteral("There is no work of kind %1 to check.").arg(kind));
}

} // namespace SessionCheckEvents
