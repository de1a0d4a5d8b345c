#pragma once

// Screen geometry is given in twips: 1440 to the inch, so 15 to a pixel at 96 dpi. The layer
// always uses that ratio, so a design places its controls on the same pixels on every display.
constexpr double TwipsPerPixel = 15.0;

// Rounds to the nearest pixel (halves away from zero).
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);
