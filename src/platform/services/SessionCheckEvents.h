#pragma once

#include "components/ComError.h"
#include "components/ErrorMonitor.h"
#include "components/MainErrors.h"

#include <optional>

// What the session checks read from the session event store: the sessions are marked by the
// events ReportError logs at their start and end (MainError::SessionStartedStandard,
// MainError::SessionStartedKestrin, MainError::SessionEnded).
namespace SessionCheckEvents {

// The report number of the session event log.
inline constexpr qint32 EventLogReport = 10;

// The start event of the session under way; nothing before any session.
std::optional<SessionEventRecord> CurrentSessionStart(SessionEventStore &store);
// The records of the session under way, from its start event on; empty before any session.
QList<SessionEventRecord> CurrentSession(SessionEventStore &store);
// The records of the session before the current one when it has no end event (the program
// stopped, or a fatal error ended it); nothing when it ended in order or there was none.
// `notYetKept`: the records reported but not in the store yet (another program's lock, the check
// of every page not yet done), oldest first, all after the stored ones: the current session's
// start may be among them, and the previous session's end.
std::optional<QList<SessionEventRecord>>
InterruptedPreviousSession(SessionEventStore &store, const QList<SessionEventRecord> &notYetKept);
// Prints the records as the session event log; returns its PDF file, or "" for a printer.
QString PrintEventLog(const QList<SessionEventRecord> &records);
// The ComError for a kind the check does not know.
[[noreturn]] void RaiseUnknownKind(const QString &check, qint32 kind);

} // namespace SessionCheckEvents
