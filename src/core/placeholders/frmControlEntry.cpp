/*
 * Places the control entry screen according to where it was opened from, and picks what Close does
 * from the same flag. Unloading resets the start-up flag, so a later opening from the toolbar
 * behaves as a toolbar one.
 */
#include "core/placeholders/frmControlEntry.h"

void frmControlEntry::Form_Activate()
{
    try {
        if (m_bFromStartupScreen) {
            PlaceFullScreen();
        } else {
            PlaceBelowToolbar();
            HandHelpContextToToolbar();
        }
        m_bPreventControlDataRefresh = true;
    } catch (const ComError &error) {
        ReportFailure(error, QStringLiteral("Form_Activate"));
    }
}

void frmControlEntry::Form_Unload(qint16 &Cancel)
{
    Q_UNUSED(Cancel);
    m_bFromStartupScreen = false;
}

void frmControlEntry::SScmdClose_Click()
{
    if (m_bFromStartupScreen)
        Unload();
    else
        PlaceholderScreen::SScmdClose_Click();
}
