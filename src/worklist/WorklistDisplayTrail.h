/*
 * Gives every procedure of the worklist display one type name for PassOnAs and ReportedAs, beside
 * the procedure's own name. DisplayPassOn returns what the body returns and has an empty undo;
 * DisplayReported returns nothing, and its undo is empty unless one is given.
 */
#pragma once

#include "session/HandlerTrail.h"

// The failure trail of the worklist display's procedures and handlers.

inline QString WorklistDisplayTypeName()
{
    return QStringLiteral("frmWorklistDisplay");
}

template <typename Body> auto DisplayPassOn(const char *sProcedure, Body &&body) -> decltype(body())
{
    return PassOnAs(WorklistDisplayTypeName(), sProcedure, std::forward<Body>(body), [] {});
}

template <typename Body, typename Undo>
void DisplayReported(const char *sProcedure, Body &&body, Undo &&undo)
{
    ReportedAs(WorklistDisplayTypeName(), sProcedure, std::forward<Body>(body),
               std::forward<Undo>(undo));
}

template <typename Body> void DisplayReported(const char *sProcedure, Body &&body)
{
    DisplayReported(sProcedure, std::forward<Body>(body), [] {});
}
