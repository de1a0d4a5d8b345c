#pragma once

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"

// The about box: the software version and the copyright and legal texts. Close hides it, so the
// next About of the session shows it again as it is; it unloads with the session's forms.
class frmAbout final : public Form
{
    Q_OBJECT

public:
    frmAbout();

    Label lblVersion;
    Label lblCopyright;
    Label lblLegalInfo;
    SSCommand cmdClose;

protected:
    void Form_Load() override;

private:
    void GetStrings();
    void cmdClose_Click();
};
