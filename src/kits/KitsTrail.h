#pragma once

#include "components/ComError.h"
#include "session/ErrorReporting.h"

#include <QString>

// How the kits screen reports a failure of its handlers: the screen's type name, " | " and the
// error's own source, and the given addition.
template <typename Body> void KitsReported(Body &&body, const QString &sAddition = QString())
{
    try {
        body();
    } catch (const ComError &error) {
        ReportError(error.number(), QStringLiteral("frmKits | ") + error.source(), sAddition);
    }
}
