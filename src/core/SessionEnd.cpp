#include "core/modMain.h"
#include "core/modMainInternal.h"

#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/InstrumentLink.h"
#include "components/InstrumentSystem.h"
#include "components/LISLink.h"
#include "components/QCData.h"
#include "components/Session.h"
#include "core/OtherPrograms.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/Form.h"

#include <QCoreApplication>
#include <functional>
#include <optional>

namespace {

// Runs every step of an end, also after one has failed, so that nothing of the session is left
// half taken down; the first failure is raised once all steps have run.
class EndSteps
{
public:
    void operator()(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const ComError &error) {
            if (!m_firstFailure)
                m_firstFailure = error;
        }
    }

    void RaiseFirstFailure() const
    {
        if (m_firstFailure)
            throw *m_firstFailure;
    }

private:
    std::optional<ComError> m_firstFailure;
};

void StopErrorMonitor()
{
    New<ErrorMonitorFactory>()->StopMonitor();
    g_objErrorMonitor.reset();
    g_objErrorDisplayChannel.reset();
}

void UnregisterLISChannel()
{
    if (!g_objLISDataChannel)
        return;
    New<LISLinkFactory>()->GetLink()->UnregisterChannel();
    g_objLISDataChannel.reset();
}

void StopSystem()
{
    if (g_objSystem) {
        g_objSystem->SetFileTransfer(nullptr);
        g_objSystem->Stop();
    }
    g_objSystem.reset();
}

void CloseController()
{
    if (g_objController)
        g_objController->Close();
    g_objController.reset();
}

void ClosePort()
{
    if (g_objPort)
        g_objPort->Close();
}

void ClearProcessIDs()
{
    const auto registry = New<Registry>();
    registry->SaveInteger(Settings::DataExportProcessID, 0);
    registry->SaveInteger(Settings::QCGraphProcessID, 0);
}

} // namespace

void EndSession(const SessionEndOptions &options)
{
    EndSteps step;
    step([] { g_objReportManager.reset(); });
    g_bRecoveryMode = false;
    if (options.writeRecoveryMode)
        step([] { New<Registry>()->SaveBoolean(Settings::RecoveryMode, false); });
    step(&UnsubscribeStatusScreens);
    if (options.reportSessionEnd)
        step([] {
            // The monitor still listens: its subscription goes in the next step.
            if (New<Session>()->Mode() != Session::NoSession)
                ReportError(MainError::SessionEnded, QStringLiteral("Main | ShutDown"), QString());
        });
    step(&RemoveErrorPathSubscriptions);
    step(&StopErrorMonitor);
    step(&UnregisterLISChannel);
    step([] { New<QCDECollabFactory>()->OnShutDown(); });
    step(&OtherPrograms::TerminateQCGraphs);
    step(&ClearProcessIDs);
    step([] { g_objLinkChannel.reset(); });
    step(&StopSystem);
    step(&CloseController);
    step([] { g_objFileTransfer.reset(); });
    step([] {
        ClosePort();
        g_objPort.reset();
    });
    // From here on reports go to the event log.
    step([] { g_objErrorChannel.reset(); });
    step([] { New<Session>()->SetMode(Session::NoSession); });
    step.RaiseFirstFailure();
}

void ShutDown()
{
    EndSession({});
}

void FatalShutDown()
{
    EndSteps step;
    step(&UnloadAllForms);
    step([] { g_objReportManager.reset(); });
    step(&StopErrorMonitor);
    step(&UnregisterLISChannel);
    step([] { g_objLinkChannel.reset(); });
    step(&StopSystem);
    step([] {
        CloseController();
        g_objFileTransfer.reset();
    });
    step(&ClosePort);
    step(&OtherPrograms::TerminateQCGraphs);
    step(&ClearProcessIDs);
    step([] {
        g_objStringTable.reset();
        g_objPort.reset();
        g_objErrorChannel.reset();
        g_objFormatter.reset();
    });
    step.RaiseFirstFailure();
}

namespace {

// Nobody answers a question then: the session ends as its log-off ends it once every question is
// answered (its end recorded, the instrument link and the LIS channel closed, the recovery mark
// cleared), then every screen as Shut Down ends them. The backup that follows a log-off is left
// to the next one. A failure goes to the event log, the session's channels gone.
void EndWithoutQuestions(const QString &sCaller)
{
    EndSteps step;
    step([] {
        frmToolBar &toolBar = DefaultInstance<frmToolBar>();
        if (toolBar.IsLoaded()) {
            toolBar.LogOffNow();
            return;
        }
        UnloadAllForms();
        if (New<Session>()->Mode() != Session::NoSession) {
            ShutDown();
        } else if (g_objErrorChannel) {
            // The service mode's own session.
            SessionEndOptions options;
            options.writeRecoveryMode = false;
            EndSession(options);
        }
    });
    step(&frmStartup::EndProgram);
    try {
        step.RaiseFirstFailure();
    } catch (const ComError &error) {
        ReportError(error.number(), error.source() + QLatin1Char('|') + sCaller, QString());
    }
}

} // namespace

// The system gives a stop little time.
void EndForSystemStop()
{
    EndWithoutQuestions(QStringLiteral("EndForSystemStop"));
    QCoreApplication::exit(0);
}

// The store has written nothing to the file since the start, and takes no write any more: what
// waited to be written (the instrument's lines in their journal, the session's events) is kept
// as the end of the session keeps what another program's lock held back.
bool EndForRefusedDatabase()
{
    const bool working = New<Session>()->Mode() != Session::NoSession;
    EndWithoutQuestions(QStringLiteral("EndForRefusedDatabase"));
    return working;
}
