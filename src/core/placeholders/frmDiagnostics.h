#pragma once

#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the service mode screen: it fills the whole screen, and its Close ends the
// service mode by unloading every form and showing the start-up screen anew.
class frmDiagnostics final : public PlaceholderScreen
{
public:
    frmDiagnostics() : PlaceholderScreen(QStringLiteral("frmDiagnostics"), 1201, 0) {}

protected:
    void Form_Load() override;
    void SScmdClose_Click() override;
};
