/*
 * Starts, activates and ends the event viewer and the QC graph program through Processes, reading
 * each program path fresh from the settings on every call. Start turns a zero process id from
 * Processes into error FileNotFound naming the program. The QC graph process id lives in
 * g_lQCGraphProcessID, where zero means none is kept.
 */
#include "core/OtherPrograms.h"

#include "components/ComponentRegistry.h"
#include "components/Processes.h"
#include "components/Registry.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/VbError.h"

namespace OtherPrograms {

namespace {

qint64 Start(const QString &sProgram, const QStringList &arguments, Processes::WindowStyle style)
{
    const qint64 lProcessID = New<Processes>()->Start(sProgram, arguments, style);
    if (lProcessID == 0)
        RaiseVbError(VbError::FileNotFound, sProgram);
    return lProcessID;
}

constexpr qint32 NoProgramTextNumber = 5800;

} // namespace

QString NoProgramText(const RegistrySetting &setting)
{
    return DialogText(NoProgramTextNumber)
        .arg(QLatin1String(setting.key), QLatin1String(setting.section));
}

bool StartEventViewer()
{
    const QString sProgram = New<Registry>()->Get(Settings::PathToEventViewerExe).trimmed();
    if (sProgram.isEmpty())
        return false;
    Start(sProgram, {}, Processes::WindowStyle::Minimized);
    return true;
}

bool StartOrActivateQCGraphs()
{
    const auto registry = New<Registry>();
    const QString sProgram = registry->Get(Settings::PathToQCExe).trimmed();
    // A kept id is activated even when the settings now name no program; the path is passed along
    // with the id.
    if (g_lQCGraphProcessID != 0) {
        if (!New<Processes>()->Activate(g_lQCGraphProcessID, sProgram))
            RaiseVbError(VbError::InvalidProcedureCall, sProgram);
        return true;
    }
    if (sProgram.isEmpty())
        return false;
    g_lQCGraphProcessID =
        Start(sProgram, {QStringLiteral("False")}, Processes::WindowStyle::Normal);
    registry->Save(Settings::QCGraphProcessID, QString::number(g_lQCGraphProcessID));
    return true;
}

void TerminateQCGraphs()
{
    if (g_lQCGraphProcessID == 0)
        return;
    // The id is cleared after Terminate returns; if Terminate throws, the id stays kept.
    New<Processes>()->Terminate(g_lQCGraphProcessID, New<Registry>()->Get(Settings::PathToQCExe));
    g_lQCGraphProcessID = 0;
}

} // namespace OtherPrograms
