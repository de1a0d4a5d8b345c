#include "platform/controls/Twips.h"

#include <QtGlobal>

int TwipsToPixels(double twips)
{
    return qRound(twips / TwipsPerPixel);
}

double PixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}
