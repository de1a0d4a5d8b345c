#pragma once

#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the settings screen.
class frmConfiguration final : public PlaceholderScreen
{
public:
    frmConfiguration() : PlaceholderScreen(QStringLiteral("frmConfiguration"), 122, 0) {}
};
