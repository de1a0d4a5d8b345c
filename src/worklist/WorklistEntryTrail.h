#pragma once

#include "components/ComError.h"
#include "core/modMain.h"

#include <QString>

// How the worklist entry screen passes failures on: a procedure adds "|frmWorklistEntry::" and
// its name to the trail and raises again; an event handler ends the trail and reports it.

inline QString WorklistEntryTypeName()
{
    return QStringLiteral("frmWorklistEntry");
}

// Runs a procedure's body; a failure first runs `undo` (which unlocks what the procedure
// locked), then goes on to the caller with the procedure on the trail.
template <typename Body, typename Undo>
auto PassOn(const char *sProcedure, Body &&body, Undo &&undo) -> decltype(body())
{
    try {
        return body();
    } catch (const ComError &error) {
        undo();
        throw error.withTrail(WorklistEntryTypeName(), QLatin1String(sProcedure));
    }
}

template <typename Body> auto PassOn(const char *sProcedure, Body &&body) -> decltype(body())
{
    return PassOn(sProcedure, std::forward<Body>(body), [] {});
}

// Runs an event handler's body; a failure first runs `undo`, then is reported with an empty
// addition.
template <typename Body, typename Undo>
void Reported(const char *sProcedure, Body &&body, Undo &&undo)
{
    try {
        body();
    } catch (const ComError &error) {
        undo();
        ReportError(error.number(),
                    ScreenTrail(error.source(), WorklistEntryTypeName(), QLatin1String(sProcedure)),
                    QString());
    }
}

template <typename Body> void Reported(const char *sProcedure, Body &&body)
{
    Reported(sProcedure, std::forward<Body>(body), [] {});
}
