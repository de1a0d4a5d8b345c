#pragma once

#include "components/ComError.h"
#include "session/ErrorReporting.h"

#include <QString>
#include <utility>

// How a screen passes failures on: a procedure adds "|", the screen's type name, "::" and its
// own name to the trail and raises again; an event handler ends the trail and reports it.

// Runs a procedure's body; a failure first runs `undo` (which unlocks what the procedure
// locked), then goes on to the caller with the procedure on the trail.
template <typename Body, typename Undo>
auto PassOnAs(const QString &sTypeName, const char *sProcedure, Body &&body, Undo &&undo)
    -> decltype(body())
{
    try {
        return body();
    } catch (const ComError &error) {
        undo();
        throw error.withTrail(sTypeName, QLatin1String(sProcedure));
    }
}

// Runs an event handler's body; a failure first runs `undo`, then is reported with the addition
// as it reads when the failure comes (a handler may name what it was working on in it).
template <typename Body, typename Undo>
void ReportedWithAddition(const QString &sTypeName, const char *sProcedure,
                          const QString &sAddition, Body &&body, Undo &&undo)
{
    try {
        body();
    } catch (const ComError &error) {
        undo();
        ReportError(error.number(),
                    ScreenTrail(error.source(), sTypeName, QLatin1String(sProcedure)), sAddition);
    }
}

// Runs an event handler's body; a failure first runs `undo`, then is reported with an empty
// addition.
template <typename Body, typename Undo>
void ReportedAs(const QString &sTypeName, const char *sProcedure, Body &&body, Undo &&undo)
{
    ReportedWithAddition(sTypeName, sProcedure, QString(), std::forward<Body>(body),
                         std::forward<Undo>(undo));
}
