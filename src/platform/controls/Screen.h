#pragma once

#include <QRect>
#include <QtGlobal>

class Form;

// The display the forms are shown on, in twips, and the program-wide mouse pointer. Forms are
// placed on the canvas: the design area at the display scale, centred in the available area
// (the display less the desktop's panels). Position 0, 0 is the canvas's corner; Width and
// Height are the canvas's.
class Screen
{
public:
    // In pixels, on the desktop.
    static QRect AvailableArea();
    static QRect Canvas();
    static double Width();
    static double Height();
    // The form the operator works in now, or null.
    static Form *ActiveForm();
    // vbHourglass shows the busy pointer over every window until set back to vbDefault.
    static qint16 MousePointer();
    static void setMousePointer(qint16 pointer);
};
