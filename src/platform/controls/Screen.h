#pragma once

#include <QRect>
#include <QtGlobal>

// The display the forms are shown on, in twips, and the program-wide mouse pointer. Forms are
// placed on its available area (the display less the desktop's panels): position 0, 0 is that
// area's corner.
class Screen
{
public:
    // In pixels, on the desktop.
    static QRect AvailableArea();
    static double Width();
    static double Height();
    // vbHourglass shows the busy pointer over every window until set back to vbDefault.
    static qint16 MousePointer();
    static void setMousePointer(qint16 pointer);
};
