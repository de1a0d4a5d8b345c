#pragma once

#include <QFont>
#include <QSize>

// Screen geometry is given in twips: 1440 to the inch, so 15 to a pixel at 96 dpi, on a design
// area of 1024 x 768 pixels. On a larger display every twip, font and picture grows by one
// factor, the largest at which the design area still fits the display's available area, so a
// screen fills the display and keeps its proportions; a smaller display keeps the design size.
constexpr double TwipsPerPixel = 15.0;
constexpr QSize DesignArea(1024, 768);

// The factor for a display whose available area is `available` pixels: 1 or more.
double DisplayScaleFor(QSize available);
// The factor in use: the one of the primary screen's available area, taken on first use, or
// the one set last.
double DisplayScale();
void SetDisplayScale(double scale);

// Rounds to the nearest pixel (halves away from zero), at the display scale.
int TwipsToPixels(double twips);
double PixelsToTwips(double pixels);
// A font size or a picture's size in design units, as drawn at the display scale.
double ScaledPoints(double points);
// A font of the desktop (menus, help pages) at the display scale.
QFont ScaledFont(QFont font);
QSize ScaledPictureSize(QSize designPixels);
