#pragma once

#include <QtGlobal>

class Form;

// What a screen asks of the toolbar above it. The shell's toolbar fills it, so a screen needs
// no knowledge of the shell.
class ScreenToolBar
{
public:
    virtual ~ScreenToolBar() = default;

    // In twips: a full screen sits right below it.
    virtual double Height() = 0;
    // The help topic the toolbar's help button shows for the screen in front.
    virtual void SetHelpContext(qint32 lHelpContext) = 0;
    virtual qint32 HelpContext() = 0;
    // Pops the help menu up over `form`, its topic entry showing topic lHelpContextID.
    virtual void PopupHelp(Form &form, qint32 lHelpContextID) = 0;
    // Presses the home button: the home screen comes to the front.
    virtual void ShowHome() = 0;
    // Raises every button: no screen is marked as the current one.
    virtual void ResetButtons() = 0;
    virtual void EnableEjectUSB(bool bEnable) = 0;
    // Safely removes the USB drives; reports its own failures.
    virtual void EjectUSB() = 0;
};

// The toolbar the screens sit under. Until the shell names one (a screen shown on its own)
// it is a toolbar of no height that does nothing.
ScreenToolBar &SessionToolBar();
// Where SessionToolBar() takes the toolbar from; nullptr for none.
void SetSessionToolBarSource(ScreenToolBar &(*source)());
