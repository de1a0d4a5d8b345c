#pragma once

#include "components/ComError.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"

// A main screen that a later release fills in: its title and a Close button, below the toolbar
// and as wide as the screen. Its activation hands its help context to the toolbar; Close hides
// it and presses the toolbar's Home button.
class PlaceholderScreen : public Form
{
    Q_OBJECT

public:
    Label lblTitle;
    SSCommand SScmdClose;

protected:
    PlaceholderScreen(const QString &name, qint32 lTitleText, qint32 lHelpContext);

    void Form_Load() override;
    void Form_Activate() override;
    virtual void SScmdClose_Click();

    void PlaceBelowToolbar();
    void PlaceFullScreen();
    // The toolbar's help dialog shows this screen's topic from now on.
    void HandHelpContextToToolbar();
    // Reports a failure of one of the screen's handlers with the screen's trail.
    void ReportFailure(const ComError &error, const QString &sProcedure) const;

private:
    void arrangeControls();

    qint32 m_lTitleText;
};
