/*
 * Shows the hourglass pointer while the object lives and puts back the pointer saved at
 * construction.
 */
#include "platform/controls/BusyPointer.h"

#include "platform/controls/Screen.h"
#include "platform/controls/VbConstants.h"

BusyPointer::BusyPointer() : m_before(Screen::MousePointer())
{
    Screen::setMousePointer(vbHourglass);
}

BusyPointer::~BusyPointer()
{
    Screen::setMousePointer(m_before);
}
