#pragma once

#include <QString>

// What the service mode asks of the shell: the error path and the instrument link of a session
// without a session, the downloads with their progress, the end that takes both down, and the
// way back to the start-up screen. The shell fills it, so the service screens need no
// knowledge of the shell.
class ServiceModeShell
{
public:
    virtual ~ServiceModeShell() = default;

    virtual void SetupErrorMonitor(const QString &sUserID) = 0;
    virtual void SetupIPComponent(bool bSimulationMode) = 0;
    // Each reports its own failures and then gives False.
    virtual bool TransferFile(const QString &sFilePath) = 0;
    virtual bool DownloadConfigFile() = 0;
    // Ends the service session as a session ends, but leaves RECOVERY_MODE as it is: a service
    // session starts none, so it must not erase the mark of one that did not end in order.
    virtual void EndServiceSession() = 0;
    virtual void ShowStartupScreen() = 0;
};

// The shell's service side; error 91 while no shell has named one.
ServiceModeShell &SessionServiceShell();
void SetServiceModeShell(ServiceModeShell *shell);
