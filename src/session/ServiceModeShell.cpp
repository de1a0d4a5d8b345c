/*
 * SessionServiceShell returns the shell last given to SetServiceModeShell. While none is set,
 * including after nullptr is passed, it raises the object-not-set error.
 */
#include "session/ServiceModeShell.h"

#include "platform/controls/VbError.h"

namespace {
ServiceModeShell *s_shell = nullptr;
}

ServiceModeShell &SessionServiceShell()
{
    if (!s_shell)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("the shell of the service mode"));
    return *s_shell;
}

void SetServiceModeShell(ServiceModeShell *shell)
{
    s_shell = shell;
}
