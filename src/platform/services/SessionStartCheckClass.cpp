/*
 * Answers the start-of-session check: whether the session before this one ended without its
 * log-off, and printing that session's event log when it did. Both calls look through
 * SessionCheckEvents at the store as it is at that moment.
 */
#include "platform/services/SessionStartCheckClass.h"

#include "components/ComponentRegistry.h"
#include "platform/services/ErrorMonitorFactoryClass.h"
#include "platform/services/SessionCheckEvents.h"

namespace {

constexpr qint32 InterruptedSession = 1;
const QString Source = QStringLiteral("SessionStartCheck");

std::optional<QList<SessionEventRecord>> Interrupted(qint32 kind)
{
    // Any kind other than 1 goes to RaiseUnknownKind before the same check runs.
    if (kind != InterruptedSession)
        SessionCheckEvents::RaiseUnknownKind(Source, kind);
    return SessionCheckEvents::InterruptedPreviousSession(*New<SessionEventStore>(),
                                                          ErrorMonitorFactoryClass::NotYetKept());
}

} // namespace

bool SessionStartCheckClass::CheckPending(qint32 lKind)
{
    return Interrupted(lKind).has_value();
}

QString SessionStartCheckClass::Perform(qint32 lKind)
{
    const auto records = Interrupted(lKind);
    // When nothing is pending, the result is an empty string.
    return records ? SessionCheckEvents::PrintEventLog(*records) : QString();
}
