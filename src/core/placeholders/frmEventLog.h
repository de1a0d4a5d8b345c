#pragma once

#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the session event log.
class frmEventLog final : public PlaceholderScreen
{
public:
    frmEventLog() : PlaceholderScreen(QStringLiteral("frmEventLog"), 612, 0) {}
};
