/*
 * Answers the Screen queries from Qt's primary screen and holds the program-wide mouse pointer.
 * Canvas centres the design area, scaled for the display, inside the available area, and Width and
 * Height turn the canvas's pixel size into twips.
 */
#include "platform/controls/Screen.h"

#include "platform/controls/Form.h"
#include "platform/controls/FormActivation.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbConstants.h"
#include "platform/controls/WindowPlacement.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

namespace {
qint16 g_mousePointer = vbDefault;
}

QRect Screen::AvailableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QRect Screen::Canvas()
{
    return CentredCanvas(AvailableArea(), ScaledPictureSize(DesignArea));
}

double Screen::Width()
{
    return PixelsToTwips(Canvas().width());
}

double Screen::Height()
{
    return PixelsToTwips(Canvas().height());
}

Form *Screen::ActiveForm()
{
    return FormActivation::instance().active();
}

qint16 Screen::MousePointer()
{
    return g_mousePointer;
}

void Screen::setMousePointer(qint16 pointer)
{
    const bool busy = pointer == vbHourglass;
    // Qt's override cursor is touched only on a change into or out of vbHourglass. It is pushed
    // once on entering and popped once on leaving, and a change between two other values only
    // stores the new value.
    if (busy == (g_mousePointer == vbHourglass)) {
        g_mousePointer = pointer;
        return;
    }
    g_mousePointer = pointer;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
