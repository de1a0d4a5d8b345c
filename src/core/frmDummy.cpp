/*
 * Sets up a white dialog without a control box, sized on load to cover the whole screen.
 */
#include "core/frmDummy.h"

#include "core/modMain.h"
#include "platform/controls/Screen.h"

frmDummy::frmDummy() : Form(QStringLiteral("frmDummy"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setBackColor(vbWhite);
}

void frmDummy::Form_Load()
{
    Move(0, 0, Screen::Width(), Screen::Height());
    SetFontCharset(*this);
}
