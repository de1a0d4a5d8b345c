/*
 * Works out one display scale and applies it to twips, points and picture sizes; the scale is
 * taken from the primary screen once and kept, unless SetDisplayScale has set one.
 */
#include "platform/controls/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtGlobal>

namespace {

// 0 until the scale is first needed or set.
double g_displayScale = 0;

} // namespace

double DisplayScaleFor(QSize available)
{
    const double across = static_cast<double>(available.width()) / DesignArea.width();
    const double down = static_cast<double>(available.height()) / DesignArea.height();
    // A 1920 x 1080 area gives 1.875 across and 1.40625 down; the smaller keeps the design area
    // inside both ways, and an area under 1024 x 768 stays at 1.
    return qMax(1.0, qMin(across, down));
}

double DisplayScale()
{
    if (g_displayScale > 0)
        return g_displayScale;
    // Before the application has a screen nothing is drawn yet, and nothing is kept.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    // Returned without being kept, so a later call measures the screen again.
    if (!screen)
        return 1.0;
    g_displayScale = DisplayScaleFor(screen->availableGeometry().size());
    return g_displayScale;
}

void SetDisplayScale(double scale)
{
    g_displayScale = qMax(1.0, scale);
}

int TwipsToPixels(double twips)
{
    // At scale 1.5, 1440 twips give 1440 × 1.5 / 15 = 144 pixels.
    return qRound(twips * DisplayScale() / TwipsPerPixel);
}

double PixelsToTwips(double pixels)
{
    return pixels * TwipsPerPixel / DisplayScale();
}

double ScaledPoints(double points)
{
    return points * DisplayScale();
}

QFont ScaledFont(QFont font)
{
    font.setPointSizeF(ScaledPoints(font.pointSizeF()));
    return font;
}

QSize ScaledPictureSize(QSize designPixels)
{
    const double scale = DisplayScale();
    return QSize(qRound(designPixels.width() * scale), qRound(designPixels.height() * scale));
}
