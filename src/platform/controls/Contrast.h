#pragma once

#include "platform/controls/Colors.h"

// The contrast of text on its ground as readers with low vision need it: a ratio from 1 (the
// same colour) to 21 (black on white), 4.5 or more for ordinary text. System colours are taken
// as the palette shows them at the moment of the call.
constexpr double ReadableContrast = 4.5;

double ContrastRatio(OleColor text, OleColor ground);
// Black or white, whichever reads better on `ground`.
OleColor TextColorOn(OleColor ground);
