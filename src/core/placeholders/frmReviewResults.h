#pragma once

#include "core/placeholders/PlaceholderScreen.h"

// Stands in for results review.
class frmReviewResults final : public PlaceholderScreen
{
public:
    frmReviewResults() : PlaceholderScreen(QStringLiteral("frmReviewResults"), 463, 0) {}
};
