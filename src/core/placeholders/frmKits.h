#pragma once

#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the kit registration screen.
class frmKits final : public PlaceholderScreen
{
public:
    frmKits() : PlaceholderScreen(QStringLiteral("frmKits"), 292, 0) {}
};
