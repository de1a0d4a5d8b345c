#pragma once

#include "components/MainErrors.h"

#include <QString>
#include <QtGlobal>

// The event ReportError publishes on channel 1, which the error monitor subscribes to.
inline constexpr qint32 ErrorReportEvent = 0;

// Publishes an error or event to the error monitor on channel 1; before the monitor's channel
// exists (or after it is gone) the report goes to the event log.
void ReportError(qint32 lNumber, const QString &sSource, const QString &sAddition);

// Reports a notable event as ReportError does; outside a session the event log entry keeps the
// addition, which names what the event concerns.
void ReportEvent(qint32 lNumber, const QString &sSource, const QString &sAddition);

// Sends a ComError that escapes a screen's handler, caught where Qt dispatches into the program,
// to ReportError as an error of that screen (its trail ends with the screen and what ran), so
// the program goes on.
void ReportErrorsThatEscapeHandlers();
