#pragma once

#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the QC log.
class frmQCLog final : public PlaceholderScreen
{
public:
    frmQCLog() : PlaceholderScreen(QStringLiteral("frmQCLog"), 1417, 0) {}
};
