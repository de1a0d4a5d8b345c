#pragma once

#include "platform/controls/ControlArray.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"

// Sizes the columns of a list whose own header is hidden to their texts and places the labels
// that stand in for the header over them: label i over column i+1, as wide as it. Columns of
// width 0 have no label shown.
void FitColumnsUnderLabels(ListView &list, ControlArray<Label> &labels);
