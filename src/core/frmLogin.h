#pragma once

#include "components/ComError.h"
#include "platform/controls/ControlArray.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/SSCommand.h"
#include "platform/controls/TextBox.h"

#include <QPointer>

class frmMessage;

// The log-in box, modeless, one per use. In the entry form the operator gives a user ID and
// password; OK checks them against the operator accounts and, when they match, stores the user
// ID in the session before ButtonPressed(1) is raised. While no operator exists yet, the box
// sets up the first one instead (user ID, password and the password once more). The
// user-information form (bReadOnly) shows the session's user ID with OK alone. The box never
// enables or disables other windows; it unloads itself right after ButtonPressed.
class frmLogin final : public Form
{
    Q_OBJECT

public:
    static constexpr qint32 OKButton = 1;
    static constexpr qint32 CancelButton = 2;

    frmLogin();

    void Display(const QString &sMessage, bool bReadOnly = false);

    Label lblTitle;
    Label lblUserIDPrompt;
    TextBox txtUserID;
    Label lblUserID;
    Label lblPasswordPrompt;
    TextBox txtPassword;
    Label lblConfirmPrompt;
    TextBox txtConfirmPassword;
    ControlArray<SSCommand> SScmdAction;

signals:
    void ButtonPressed(qint32 &nButton);

protected:
    void Form_Load() override;

private:
    void ShowEntryForm();
    void ShowUserInformation();
    void ArrangeRows();
    void SScmdAction_Click(qint16 Index);
    // True when the typed user ID may start working: a matching operator, or the first
    // operator set up now. Otherwise the operator has been told why.
    bool AcceptOperator(const QString &sUserID);
    bool AddFirstOperator(const QString &sUserID);
    void TellFailure(const ComError &error);
    void ShowProblem(const QString &sMessage, TextBox &focusAfter);
    void m_frmMsgForm_ButtonPressed(qint32 &nButton);

    bool m_bFirstOperator = false;
    QPointer<frmMessage> m_frmMsgForm;
    QPointer<TextBox> m_focusAfterMessage;
};
