#pragma once

#include "session/HandlerTrail.h"

// The failure trail of the LIS screen's procedures and handlers.

inline QString LISTypeName()
{
    return QStringLiteral("frmLIS");
}

// A handler: a failure runs `undo`, then is reported under the handler's name.
template <typename Body, typename Undo>
void LISReported(const char *sProcedure, Body &&body, Undo &&undo)
{
    ReportedAs(LISTypeName(), sProcedure, std::forward<Body>(body), std::forward<Undo>(undo));
}

template <typename Body> void LISReported(const char *sProcedure, Body &&body)
{
    LISReported(sProcedure, std::forward<Body>(body), [] {});
}

// A procedure: a failure goes on to the caller with the procedure on the trail.
template <typename Body> auto LISPassOn(const char *sProcedure, Body &&body) -> decltype(body())
{
    return PassOnAs(LISTypeName(), sProcedure, std::forward<Body>(body), [] {});
}
