#include "core/modMain.h"

#include "core/frmToolBar.h"
#include "platform/controls/DefaultInstance.h"
#include "session/ProgramEnd.h"
#include "session/ScreenToolBar.h"

namespace {

// The toolbar's default instance as the screens see it: reached afresh on every call, since
// an unloaded toolbar gives way to a new one.
class ShellToolBar final : public ScreenToolBar
{
public:
    double Height() override { return toolBar().Height(); }
    void SetHelpContext(qint32 lHelpContext) override
    {
        toolBar().cdlHelp.setHelpContext(lHelpContext);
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

ScreenToolBar &TheShellToolBar()
{
    static ShellToolBar toolBar;
    return toolBar;
}

} // namespace

void ConnectShellServices()
{
    SetSessionToolBarSource(&TheShellToolBar);
    SetFatalShutDownHandler(&FatalShutDown);
}
