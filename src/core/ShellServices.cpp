#include "core/modMain.h"

#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "core/modMainInternal.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/HelpKey.h"
#include "session/ErrorReporting.h"
#include "session/ProgramEnd.h"
#include "session/ScreenToolBar.h"
#include "session/ServiceModeShell.h"

namespace {

// The toolbar's default instance as the screens see it: reached afresh on every call, since
// an unloaded toolbar gives way to a new one.
class ShellToolBar final : public ScreenToolBar
{
public:
    double Height() override { return toolBar().Height(); }
    void SetHelpContext(qint32 lHelpContext) override
    {
        toolBar().SetScreenHelpContext(lHelpContext);
    }
    qint32 HelpContext() override { return toolBar().cdlHelp.HelpContext(); }
    void PopupHelp(Form &form, qint32 lHelpContextID) override
    {
        frmToolBar &bar = toolBar();
        bar.mnuHelp.setHelpContextID(lHelpContextID);
        form.PopupMenu(bar.mnuMainHelp);
    }
    void ShowHome() override { toolBar().SScmdToolBar[frmToolBar::HomeButton].setValue(true); }
    void ResetButtons() override { toolBar().Reset_Buttons(); }
    void EnableEjectUSB(bool bEnable) override { toolBar().mnuEjectUSB.setEnabled(bEnable); }
    void EjectUSB() override { toolBar().mnuEjectUSB_Click(); }

private:
    static frmToolBar &toolBar() { return DefaultInstance<frmToolBar>(); }
};

// F1: the error screens show what their own Help button shows; every other form the topic of
// the control with the focus, else that of the screen in front, through the toolbar's help.
void ShowHelpOnKey(Form &form, qint32 lHelpContextID)
{
    if (lHelpContextID == 0 && g_frmLevel1Error == &form) {
        g_frmLevel1Error->SScmdHelp.setValue(true);
        return;
    }
    if (lHelpContextID == 0 && g_frmLevel2Error == &form) {
        g_frmLevel2Error->SScmdHelp.setValue(true);
        return;
    }
    DefaultInstance<frmToolBar>().ShowHelpOfFocus(lHelpContextID);
}

ScreenToolBar &TheShellToolBar()
{
    static ShellToolBar toolBar;
    return toolBar;
}

// The shell's procedures as the service mode calls them.
class ShellServiceSide final : public ServiceModeShell
{
public:
    void SetupErrorMonitor(const QString &sUserID) override { ::SetupErrorMonitor(sUserID); }
    void SetupIPComponent(bool bSimulationMode) override { ::SetupIPComponent(bSimulationMode); }
    bool TransferFile(const QString &sFilePath) override { return ::TransferFile(sFilePath); }
    bool DownloadConfigFile() override { return ::DownloadConfigFile(); }
    void EndServiceSession() override
    {
        SessionEndOptions options;
        options.writeRecoveryMode = false;
        EndSession(options);
    }
    void ShowStartupScreen() override { DefaultInstance<frmStartup>().Show(); }
};

} // namespace

void ConnectShellServices()
{
    static ShellServiceSide serviceSide;
    SetServiceModeShell(&serviceSide);
    SetSessionToolBarSource(&TheShellToolBar);
    SetHelpKeyHandler(&ShowHelpOnKey);
    SetFatalShutDownHandler(&FatalShutDown);
    ReportErrorsThatEscapeHandlers();
}
