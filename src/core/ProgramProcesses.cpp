#include "core/modMainInternal.h"

#include "components/ComponentRegistry.h"
#include "components/Processes.h"

#include <QCoreApplication>

qint64 StoredProcessID(const RegistrySetting &setting)
{
    return New<Registry>()->GetInteger(setting).value_or(0);
}

void TerminateExportProgram(qint64 lProcessID)
{
    // The export program runs inside this program, so a stored id can only name an earlier run
    // of this program; this run itself is never ended.
    if (lProcessID != 0 && lProcessID != QCoreApplication::applicationPid())
        New<Processes>()->Terminate(lProcessID, QCoreApplication::applicationFilePath());
}
