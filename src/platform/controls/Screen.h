#pragma once

#include <QtGlobal>

// The display the forms are shown on, in twips, and the program-wide mouse pointer.
class Screen
{
public:
    static double Width();
    static double Height();
    // vbHourglass shows the busy pointer over every window until set back to vbDefault.
    static qint16 MousePointer();
    static void setMousePointer(qint16 pointer);
};
