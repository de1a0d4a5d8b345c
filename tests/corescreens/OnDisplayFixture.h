#pragma once

#include "CoreScreensFixture.h"

// The program between sessions (CoreScreensFixture) on a real display of its own, under openbox
// or under no window manager (CMakeLists.txt runs the tests so; offscreen they skip), the
// operator's input sent through the X server by xdotool; printouts go to files.
class OnDisplayFixture : public CoreScreensFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A good log-in from the start-up screen: the toolbar and the home screen on view.
    void StartWorking();

private:
    bool m_bSetUp = false;
};
