#pragma once

#include "session/HandlerTrail.h"

// The failure trail of the QC log's procedures and handlers.

inline QString QCLogTypeName()
{
    return QStringLiteral("frmQCLog");
}

template <typename Body> auto QCLogPassOn(const char *sProcedure, Body &&body) -> decltype(body())
{
    return PassOnAs(QCLogTypeName(), sProcedure, std::forward<Body>(body), [] {});
}

template <typename Body> void QCLogReported(const char *sProcedure, Body &&body)
{
    ReportedAs(QCLogTypeName(), sProcedure, std::forward<Body>(body), [] {});
}
