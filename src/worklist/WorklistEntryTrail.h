/*
 * Wraps PassOnAs and ReportedAs with this screen's type name, so each procedure only passes its
 * own name, its body and an undo. PassOn returns what the body returns, while Reported returns
 * nothing.
 */
#pragma once

#include "session/HandlerTrail.h"

// The failure trail of the worklist entry screen's procedures and handlers.

inline QString WorklistEntryTypeName()
{
    return QStringLiteral("frmWorklistEntry");
}

template <typename Body, typename Undo>
auto PassOn(const char *sProcedure, Body &&body, Undo &&undo) -> decltype(body())
{
    return PassOnAs(WorklistEntryTypeName(), sProcedure, std::forward<Body>(body),
                    std::forward<Undo>(undo));
}

// Without an undo, an empty lambda is passed in its place.
template <typename Body> auto PassOn(const char *sProcedure, Body &&body) -> decltype(body())
{
    return PassOn(sProcedure, std::forward<Body>(body), [] {});
}

template <typename Body, typename Undo>
void Reported(const char *sProcedure, Body &&body, Undo &&undo)
{
    ReportedAs(WorklistEntryTypeName(), sProcedure, std::forward<Body>(body),
               std::forward<Undo>(undo));
}

template <typename Body> void Reported(const char *sProcedure, Body &&body)
{
    Reported(sProcedure, std::forward<Body>(body), [] {});
}
