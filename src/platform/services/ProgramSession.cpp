/*
 * SetMode accepts only Session's three run modes and throws ComError InvalidArgument for any other
 * value, leaving the mode unchanged.
 */
#include "platform/services/ProgramSession.h"

#include "components/ComError.h"

void ProgramSession::SetMode(qint32 nMode)
{
    if (nMode != NoSession && nMode != StandardMode && nMode != KestrinMode)
        throw ComError(ComError::InvalidArgument, QStringLiteral("Session"),
                       QStringLiteral("Run mode %1 does not exist (0 none, 1 standard, 2 Kestrin).")
                           .arg(nMode));
    m_mode = nMode;
}
