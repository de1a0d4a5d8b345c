#pragma once

#include "platform/controls/CheckBox.h"
#include "platform/controls/Label.h"

// The label shows its caption whole: wrapped at its width where it may wrap, the text takes
// no more room than the label has, so nothing is cut off at its side or its foot.
void ExpectShowsWhole(const Label &label);

// The check box shows its caption whole beside its box: on the lines its height holds, each
// line within the room the box leaves.
void ExpectShowsWhole(const CheckBox &box);
