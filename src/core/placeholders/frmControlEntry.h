#pragma once

#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the control entry screen. Opened from the start-up screen
// (m_bFromStartupScreen) it fills the whole screen, leaves the toolbar's help alone and unloads
// on Close; opened from the toolbar it sits below the toolbar and Close goes back home.
class frmControlEntry final : public PlaceholderScreen
{
public:
    frmControlEntry() : PlaceholderScreen(QStringLiteral("frmControlEntry"), 126, 0) {}

    bool m_bFromStartupScreen = false;
    bool m_bPreventControlDataRefresh = false;

protected:
    void Form_Activate() override;
    void Form_Unload(qint16 &Cancel) override;
    void SScmdClose_Click() override;
};
