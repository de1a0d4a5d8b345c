#pragma once

#include "platform/controls/Label.h"

// The label shows its caption whole: wrapped at its width where it may wrap, the text takes
// no more room than the label has, so nothing is cut off at its side or its foot.
void ExpectShowsWhole(const Label &label);
