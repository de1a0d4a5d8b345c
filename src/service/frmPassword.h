#pragma once

#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/TextBox.h"

// The access prompt of the service mode, shown modally: OK lets the caller go on when the entry
// is the maker's access code, which the access-code component checks against the hash it keeps
// (after five wrong entries in a row it makes the operator wait). Cancel sets bCancel.
class frmPassword final : public Form
{
    Q_OBJECT

public:
    frmPassword();

    Label lblTitle;
    TextBox txtPassword;
    SSCommand SScmdOK;
    SSCommand SScmdCancel;

    // False when the prompt is made, True after Cancel.
    bool bCancel = false;

protected:
    void Form_Load() override;

private:
    void LoadStrings();
    void SScmdOK_Click();
    void SScmdCancel_Click();
    // Shows why the entry was not taken and lets the operator type again.
    void Refuse(const QString &sWhy);
};

// Asks for the maker's access code in a new prompt, modally; True once it was given, False
// when the operator cancelled.
bool AskMakerAccessCode();
