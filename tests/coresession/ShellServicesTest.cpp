/*
 * Checks that, once the fixture has connected them, the session services act on the shell's
 * toolbar. It also checks that with both sources set to null the same calls have no effect. The
 * toolbar height reads 0, the help context and eject item stay unchanged, and RunFatalShutDown
 * leaves a loaded form in place.
 */
#include "SessionFixture.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "platform/controls/DefaultInstance.h"
#include "session/ProgramEnd.h"
#include "session/ScreenToolBar.h"

#include <gtest/gtest.h>

namespace {

// The screens reach the toolbar and the fatal end through the session services, which the
// fixture has connected to the shell as the program's start does.
using ShellServicesTest = SessionFixture;

// The eject item is enabled first, so that its disabled state afterwards can only come from
// EnableEjectUSB(false). The help context must reach the toolbar's help control.
TEST_F(ShellServicesTest, ScreensReachTheToolbarOfTheShell)
{
    frmToolBar &toolBar = DefaultInstance<frmToolBar>();
    toolBar.mnuEjectUSB.setEnabled(true);
    SessionToolBar().SetHelpContext(4711);
    SessionToolBar().EnableEjectUSB(false);

    EXPECT_EQ(SessionToolBar().Height(), toolBar.Height());
    EXPECT_GT(SessionToolBar().Height(), 0);
    EXPECT_EQ(toolBar.cdlHelp.HelpContext(), 4711);
    EXPECT_FALSE(toolBar.mnuEjectUSB.Enabled());
}

TEST_F(ShellServicesTest, WithoutTheShellAScreenHasNoToolbarAndAFatalErrorEndsNothing)
{
    // Removes both connections the fixture made; every call below must then fall through without
    // touching the toolbar or the open forms.
    SetSessionToolBarSource(nullptr);
    SetFatalShutDownHandler(nullptr);
    frmToolBar &toolBar = DefaultInstance<frmToolBar>();
    toolBar.mnuEjectUSB.setEnabled(true);
    const qint32 lHelpContext = toolBar.cdlHelp.HelpContext();
    Form screen(QStringLiteral("frmOnItsOwn"));
    screen.Load();

    SessionToolBar().SetHelpContext(lHelpContext + 1);
    SessionToolBar().EnableEjectUSB(false);
    SessionToolBar().ShowHome();
    RunFatalShutDown();

    EXPECT_EQ(SessionToolBar().Height(), 0);
    EXPECT_EQ(toolBar.cdlHelp.HelpContext(), lHelpContext);
    EXPECT_TRUE(toolBar.mnuEjectUSB.Enabled());
    EXPECT_TRUE(Forms().contains(&screen));
    screen.Unload();
}

} // namespace
