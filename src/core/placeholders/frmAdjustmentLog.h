#pragma once

#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the adjustment log.
class frmAdjustmentLog final : public PlaceholderScreen
{
public:
    frmAdjustmentLog() : PlaceholderScreen(QStringLiteral("frmAdjustmentLog"), 610, 0) {}
};
