/*
 * Routes the adjustment log's procedures through the session's PassOnAs and ReportedAs, so each
 * failure is reported under the type name "frmAdjustmentLog" with the procedure's name.
 */
#pragma once

#include "session/HandlerTrail.h"

// The failure trail of the adjustment log's procedures and handlers.

inline QString AdjustmentLogTypeName()
{
    return QStringLiteral("frmAdjustmentLog");
}

template <typename Body> auto LogPassOn(const char *sProcedure, Body &&body) -> decltype(body())
{
    // Returns the body's result; the empty lambda means nothing is undone.
    return PassOnAs(AdjustmentLogTypeName(), sProcedure, std::forward<Body>(body), [] {});
}

template <typename Body, typename Undo>
void LogReported(const char *sProcedure, Body &&body, Undo &&undo)
{
    ReportedAs(AdjustmentLogTypeName(), sProcedure, std::forward<Body>(body),
               std::forward<Undo>(undo));
}

template <typename Body> void LogReported(const char *sProcedure, Body &&body)
{
    // With no undo given, an empty one is passed.
    LogReported(sProcedure, std::forward<Body>(body), [] {});
}
