#pragma once

#include "platform/controls/ControlArray.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"

// For a list whose own header is hidden under a row of labels: each label stands over its
// column, as wide as it, and shows its caption whole, and every text of the column fits it.
void ExpectColumnsFit(ListView &list, ControlArray<Label> &labels);
