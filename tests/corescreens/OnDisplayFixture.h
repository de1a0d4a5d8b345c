#pragma once

#include "CoreScreensFixture.h"

#include <QPoint>
#include <QString>

class Control;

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

// The operator's mouse and keys through the X server (XOperator), each expected to have gone
// through: a test goes on after one that did not, so that what follows shows what it missed.
void ClickAt(const QPoint &global);
void ClickOn(const Control &control);
void PressKeyOnDisplay(const QString &key);
void TypeOnDisplay(const QString &text);
