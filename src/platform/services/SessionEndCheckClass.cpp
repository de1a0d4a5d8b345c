/*
 * Answers three kinds of end-of-session checks. Kinds 0 and 1 read the current session's records
 * from the store, and kind 2 reads the worklist's count of entries in process. CheckPending says
 * whether a kind applies. Perform prints the session event log only when the kind applies, and
 * prints nothing for kind 2. Each call reads the store anew.
 */
#include "platform/services/SessionEndCheckClass.h"

#include "components/ComponentRegistry.h"
#include "components/WorklistListing.h"
#include "platform/services/SessionCheckEvents.h"

#include <algorithm>

namespace {

constexpr qint32 ErrorsReported = 0;
constexpr qint32 AlarmsRaised = 1;
constexpr qint32 EntriesOnTheInstrument = 2;

void CheckKind(qint32 kind)
{
    if (kind != ErrorsReported && kind != AlarmsRaised && kind != EntriesOnTheInstrument)
        SessionCheckEvents::RaiseUnknownKind(QStringLiteral("SessionEndCheck"), kind);
}

bool AnyAtLevel(const QList<SessionEventRecord> &records, qint32 level)
{
    return std::any_of(records.cbegin(), records.cend(),
                       [level](const auto &record) { return record.Level == level; });
}

// Kinds 1 and 0 split the sessions with errors: with an alarm among them, or without one.
bool Pending(qint32 kind, const QList<SessionEventRecord> &session)
{
    const bool alarms = AnyAtLevel(session, 2);
    // Levels {1, 1} make kind 0 pending. Levels {1, 2} or {2} make kind 1 pending and kind 0 not.
    return kind == AlarmsRaised ? alarms : AnyAtLevel(session, 1) && !alarms;
}

QList<SessionEventRecord> CurrentSession()
{
    return SessionCheckEvents::CurrentSession(*New<SessionEventStore>());
}

} // namespace

bool SessionEndCheckClass::CheckPending(qint32 lKind)
{
    CheckKind(lKind);
    if (lKind == EntriesOnTheInstrument)
        return EntriesInProcess() > 0;
    return Pending(lKind, CurrentSession());
}

QString SessionEndCheckClass::Perform(qint32 lKind)
{
    CheckKind(lKind);
    if (lKind == EntriesOnTheInstrument)
        return {};
    const QList<SessionEventRecord> session = CurrentSession();
    return Pending(lKind, session) ? SessionCheckEvents::PrintEventLog(session) : QString();
}

SessionEndCheck::Reported SessionEndCheckClass::GravestReported()
{
    qint32 gravest = NothingReported;
    for (const SessionEventRecord &record : CurrentSession()) {
        // Only level-1 records count. A severity above Errors counts as Errors and one below Notes
        // as Notes, and without such records the result is NothingReported.
        if (record.Level == 1)
            gravest =
                std::max(gravest, std::clamp(record.SeverityLevel, qint32(Notes), qint32(Errors)));
    }
    return Reported(gravest);
}

qint32 SessionEndCheckClass::EntriesInProcess()
{
    return New<WorklistListing>()->EntriesInProcess();
}
