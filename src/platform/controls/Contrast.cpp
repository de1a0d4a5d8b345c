/*
 * Computes the contrast ratio of two colours from their relative luminances, and uses it to pick
 * black or white text for a ground.
 */
#include "platform/controls/Contrast.h"

#include <QColor>
#include <QtMath>

namespace {

double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : qPow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(OleColor color)
{
    const QColor shown = ToQColor(color);
    return 0.2126 * Linear(shown.redF()) + 0.7152 * Linear(shown.greenF()) +
           0.0722 * Linear(shown.blueF());
}

} // namespace

double ContrastRatio(OleColor text, OleColor ground)
{
    const double first = RelativeLuminance(text);
    const double second = RelativeLuminance(ground);
    // The order of the arguments does not matter; black on white gives (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (qMax(first, second) + 0.05) / (qMin(first, second) + 0.05);
}

OleColor TextColorOn(OleColor ground)
{
    // On a tie, black is chosen.
    return ContrastRatio(vbBlack, ground) >= ContrastRatio(vbWhite, ground) ? vbBlack : vbWhite;
}
