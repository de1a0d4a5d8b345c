#pragma once

#include "components/ComError.h"
#include "session/ErrorReporting.h"

#include <QString>
#include <utility>

// Runs an event handler of an error screen. An error it raises (no printer, a help window that
// cannot open) is reported with the screen's trail; it must not escape into the event loop,
// which would end the program.
template <typename Handler>
void RunReported(const QString &sTypeName, const QString &sProcedure, Handler &&handler)
{
    try {
        std::forward<Handler>(handler)();
    } catch (const ComError &error) {
        ReportError(error.number(), ScreenTrail(error.source(), sTypeName, sProcedure), QString());
    }
}
