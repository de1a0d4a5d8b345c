/*
 * Shows the login box in one of two uses. Display in read-only use shows the session's user with
 * OK alone. In entry use it asks for user id and password with Cancel. When no operator accounts
 * exist it also asks for a confirmation and creates the first account. OK in entry use checks the
 * entry, stores the user id in the session, emits ButtonPressed with the button's tag and unloads.
 * A problem opens a non-waiting message box that keeps the login box disabled until it is
 * answered, then puts the focus back on the field concerned.
 */
#include "core/frmLogin.h"

#include "components/ComponentRegistry.h"
#include "components/OperatorAccounts.h"
#include "components/Session.h"
#include "core/modMain.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "session/HeldForm.h"

namespace {

constexpr qint32 OKText = 373;
constexpr qint32 CancelText = 1314;
constexpr qint32 EmptyUserIDText = 1305;
constexpr qint32 LoginTitleText = 1313;
constexpr qint32 UserIDPromptText = 5100;
constexpr qint32 PasswordPromptText = 5101;
constexpr qint32 ConfirmPromptText = 5102;
constexpr qint32 NotAcceptedText = 5103;
constexpr qint32 FirstOperatorText = 5105;
constexpr qint32 PasswordsDifferText = 5106;
constexpr qint32 PasswordTooShortText = 5107;
constexpr qint32 UserIDTakenText = 5108;
constexpr qint32 InvalidUserIDText = 5109;

constexpr qint32 MessageTimeOut = 5000;
// The help on starting and ending a session, which says how to log in.
constexpr qint32 SessionHelpTopic = 160;

constexpr double BoxWidth = 4455;
constexpr double FieldLeft = 240;
constexpr double FieldWidth = 3975;
constexpr double FieldHeight = 480;
constexpr double PromptHeight = 300;
constexpr double RowGap = 120;
constexpr double ButtonGap = 240;
constexpr double ButtonWidth = 2055;
constexpr double ButtonHeight = 975;

void UseBoxFont(Control &control)
{
    control.Font().setName(QStringLiteral("Times New Roman"));
    control.Font().setSize(15.75);
    control.Font().setBold(true);
}

void UsePromptFont(Label &prompt)
{
    prompt.Font().setName(QStringLiteral("Arial"));
    prompt.Font().setSize(9.75);
    prompt.Font().setBold(true);
    prompt.setBackStyle(vbTransparent);
}

} // namespace

frmLogin::frmLogin()
    : Form(QStringLiteral("frmLogin")), lblTitle(this, QStringLiteral("lblTitle")),
      lblUserIDPrompt(this, QStringLiteral("lblUserIDPrompt")),
      txtUserID(this, QStringLiteral("txtUserID")), lblUserID(this, QStringLiteral("lblUserID")),
      lblPasswordPrompt(this, QStringLiteral("lblPasswordPrompt")),
      txtPassword(this, QStringLiteral("txtPassword")),
      lblConfirmPrompt(this, QStringLiteral("lblConfirmPrompt")),
      txtConfirmPassword(this, QStringLiteral("txtConfirmPassword")),
      SScmdAction(this, QStringLiteral("SScmdAction"), 0, 1)
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setWaitsForAnswer(true);
    setBackColor(0xC0FFC0);
    setStartUpPosition(vbStartUpScreen);
    // The height is only a start, and ArrangeRows sets the real one on each Display.
    Move(0, 0, BoxWidth, 2775);

    lblTitle.Move(465, 240, 3525, 375);
    lblTitle.setWordWrap(true);
    lblTitle.setAutoSize(true);
    lblTitle.setAlignment(vbCenter);
    lblTitle.setBackStyle(vbTransparent);
    lblTitle.setForeColor(0x000000);
    UseBoxFont(lblTitle);

    // All three share one spot; ArrangeRows gives each shown field its own top.
    for (TextBox *box : {&txtUserID, &txtPassword, &txtConfirmPassword}) {
        box->Move(FieldLeft, 840, FieldWidth, FieldHeight);
        UseBoxFont(*box);
    }
    txtUserID.setMaxLength(static_cast<qint32>(OperatorAccounts::MaxUserIDLength));
    txtPassword.setPasswordChar(QStringLiteral("*"));
    txtConfirmPassword.setPasswordChar(QStringLiteral("*"));

    // Stands where txtUserID stands; only one of the two is visible at a time.
    lblUserID.Move(FieldLeft, 840, FieldWidth, FieldHeight);
    lblUserID.setBackColor(vbWindowBackground);
    lblUserID.setBorderStyle(1);
    lblUserID.setVisible(false);
    UseBoxFont(lblUserID);

    for (Label *prompt : {&lblUserIDPrompt, &lblPasswordPrompt, &lblConfirmPrompt})
        UsePromptFont(*prompt);

    for (SSCommand &button : SScmdAction) {
        // Left edges 120 and 2280; Display replaces them and makes the buttons visible.
        button.Move(120 + button.Index() * 2160, 1560, ButtonWidth, ButtonHeight);
        button.setVisible(false);
    }
    SScmdAction[0].setDefault(true);
    SScmdAction[1].setCancel(true);
    SScmdAction.Connect(&Control::Click, this, &frmLogin::SScmdAction_Click);

    // F1 in the box, whatever has the focus, explains logging in.
    for (Control *control : std::initializer_list<Control *>{
             &txtUserID, &txtPassword, &txtConfirmPassword, &SScmdAction[0], &SScmdAction[1]})
        control->setHelpContextID(SessionHelpTopic);
}

void frmLogin::Form_Load()
{
    SetFontCharset(*this);
}

void frmLogin::Display(const QString &sMessage, bool bReadOnly)
{
    try {
        Load();
        const QString sOK = DialogText(OKText);
        const QString sCancel = DialogText(CancelText);
        lblTitle.setCaption(sMessage);
        lblUserIDPrompt.setCaption(DialogText(UserIDPromptText));

        SSCommand &okButton = SScmdAction[0];
        okButton.setEnabled(true);
        okButton.setCaption(QStringLiteral("&") + sOK);
        // The tag holds the answer that SScmdAction_Click later emits for this button.
        okButton.setTag(QString::number(OKButton));
        if (bReadOnly) {
            ShowUserInformation();
            // Centred: with a width of 4455 and a 2055 button, left is 2227.5 - 1027.5 = 1200.
            okButton.setLeft(Width() / 2 - okButton.Width() * 0.5);
        } else {
            SSCommand &cancelButton = SScmdAction[1];
            cancelButton.setEnabled(true);
            cancelButton.setCaption(QStringLiteral("&") + sCancel);
            cancelButton.setTag(QString::number(CancelButton));
            // Cancel starts 50 right of the centre and OK ends 50 left of it, leaving a gap of
            // 100.
            cancelButton.setLeft(Width() / 2 + 50);
            cancelButton.setVisible(true);
            okButton.setLeft(Width() / 2 - (okButton.Width() + 50));
            ShowEntryForm();
        }
        okButton.setVisible(true);
        // Esc and the window manager's close: Cancel, or OK where it stands alone.
        setCloseAnswer(bReadOnly ? &okButton : &SScmdAction[1]);
        // Runs after the fields' visibility is set, because it skips hidden rows.
        ArrangeRows();

        setMousePointer(vbDefault);
        ZOrder(0);
        Show();
        // Only entry use has a user field to focus.
        if (txtUserID.Visible())
            txtUserID.SetFocus();
    } catch (const ComError &error) {
        // The box is unloaded before the error goes on, so no half-filled box stays open.
        Unload();
        throw error.withTrail(Name(), QStringLiteral("Display"));
    }
}

void frmLogin::ShowUserInformation()
{
    txtUserID.setVisible(false);
    lblUserID.setCaption(New<Session>()->UserID());
    lblUserID.setVisible(true);
    for (Control *control : std::initializer_list<Control *>{
             &lblPasswordPrompt, &txtPassword, &lblConfirmPrompt, &txtConfirmPassword})
        control->setVisible(false);
}

void frmLogin::ShowEntryForm()
{
    // With no accounts, the first user id entered becomes an operator instead of being checked.
    m_bFirstOperator = !New<OperatorAccounts>()->HasOperators();
    if (m_bFirstOperator)
        lblTitle.setCaption(DialogText(FirstOperatorText));
    txtUserID.setText(QString());
    txtPassword.setText(QString());
    txtConfirmPassword.setText(QString());
    lblPasswordPrompt.setCaption(DialogText(PasswordPromptText));
    lblConfirmPrompt.setCaption(DialogText(ConfirmPromptText));
    // The confirmation row is shown only when the first account is made.
    lblConfirmPrompt.setVisible(m_bFirstOperator);
    txtConfirmPassword.setVisible(m_bFirstOperator);
}

// The rows below the title: each shown field under its prompt, then the buttons. A title that
// wraps over several lines moves everything down and makes the box taller.
void frmLogin::ArrangeRows()
{
    struct Row
    {
        Label &prompt;
        Control &field;
    };
    Control &userField = txtUserID.Visible() ? static_cast<Control &>(txtUserID) : lblUserID;
    const Row rows[] = {
        {lblUserIDPrompt, userField},
        {lblPasswordPrompt, txtPassword},
        {lblConfirmPrompt, txtConfirmPassword},
    };
    // Worked example with a 375 title in entry use: prompts at 855 and 1755, fields at 1155 and
    // 2055, buttons at 2775, height 3990; read-only use gives buttons at 1875 and height 3090.
    double top = lblTitle.Height() + 480;
    for (const Row &row : rows) {
        if (!row.field.Visible())
            continue;
        row.prompt.Move(FieldLeft, top, FieldWidth, PromptHeight);
        top += PromptHeight;
        row.field.setTop(top);
        top += row.field.Height() + RowGap;
    }
    // The last row's gap is replaced by the larger button gap.
    top += ButtonGap - RowGap;
    for (SSCommand &button : SScmdAction)
        button.setTop(top);
    setHeight(top + ButtonHeight + ButtonGap);
}

void frmLogin::SScmdAction_Click(qint16 Index)
{
    try {
        // Only OK in entry use checks anything; read-only OK and Cancel go straight to the answer.
        if (Index == 0 && txtUserID.Visible()) {
            const QString sUserID = txtUserID.Text();
            if (sUserID.isEmpty()) {
                ShowProblem(DialogText(EmptyUserIDText), txtUserID);
                return;
            }
            // A refusal has already shown its own message.
            if (!AcceptOperator(sUserID))
                return;
            // The session's user id changes only after the entry is accepted.
            New<Session>()->SetUserID(sUserID);
        }
        qint32 nButton = SScmdAction[Index].Tag().toInt();
        // The answer is emitted while the box is still loaded, then the box unloads.
        emit ButtonPressed(nButton);
        Unload();
    } catch (const ComError &error) {
        ReportError(error.number(),
                    ScreenTrail(error.source(), Name(), QStringLiteral("SScmdAction_Click")),
                    QString());
        // An account failure is both reported and shown, and the box stays open.
        TellFailure(error);
    }
}

// The accounts could not be read or written: the operator is told, and may try again.
void frmLogin::TellFailure(const ComError &error)
{
    try {
        ShowProblem(QStringLiteral("%1:  %2").arg(error.number()).arg(error.description()),
                    txtUserID);
    } catch (const ComError &) {
        // ShowProblem disabled the box before its message failed, so it is enabled again here.
        setEnabled(true);
    }
}

bool frmLogin::AcceptOperator(const QString &sUserID)
{
    if (m_bFirstOperator)
        return AddFirstOperator(sUserID);
    if (New<OperatorAccounts>()->Verify(sUserID, txtPassword.Text()))
        return true;
    // One answer for both halves: which of them was wrong is not given away.
    txtPassword.setText(QString());
    // The entered user id is kept and only the password is cleared, and the focus returns to it.
    ShowProblem(DialogText(NotAcceptedText), txtPassword);
    return false;
}

bool frmLogin::AddFirstOperator(const QString &sUserID)
{
    // On a mismatch only the confirmation is cleared.
    if (txtPassword.Text() != txtConfirmPassword.Text()) {
        txtConfirmPassword.setText(QString());
        ShowProblem(DialogText(PasswordsDifferText), txtConfirmPassword);
        return false;
    }
    try {
        New<OperatorAccounts>()->AddOperator(sUserID, txtPassword.Text());
        // Cleared so that later checks in this box verify the password instead of adding another
        // account.
        m_bFirstOperator = false;
        return true;
    } catch (const ComError &error) {
        switch (error.number()) {
        case OperatorAccountsError::InvalidUserID:
            ShowProblem(DialogText(InvalidUserIDText), txtUserID);
            return false;
        case OperatorAccountsError::UserIDTaken:
            ShowProblem(DialogText(UserIDTakenText), txtUserID);
            return false;
        case OperatorAccountsError::PasswordTooShort:
            // The text gets the minimum password length filled in.
            ShowProblem(DialogText(PasswordTooShortText).arg(OperatorAccounts::MinPasswordLength),
                        txtPassword);
            return false;
        default:
            // Any other error goes to SScmdAction_Click, which reports it and tells the operator.
            throw;
        }
    }
}

void frmLogin::ShowProblem(const QString &sMessage, TextBox &focusAfter)
{
    // The box stays disabled until the message's answer reaches m_frmMsgForm_ButtonPressed.
    setEnabled(false);
    auto *box = new frmMessage;
    // Pairs with the DropForm in the answer handler.
    HoldForm(m_frmMsgForm, box, this);
    connect(box, &frmMessage::ButtonPressed, this, &frmLogin::m_frmMsgForm_ButtonPressed);
    m_focusAfterMessage = &focusAfter;
    // Does not wait, and closes itself after MessageTimeOut; the answer comes back through the
    // handler.
    box->Display(sMessage, MsgButtons::OK, MsgIcon::Exclamation, DialogText(LoginTitleText), false,
                 MessageTimeOut, MsgAnswer::OK);
}

void frmLogin::m_frmMsgForm_ButtonPressed(qint32 &nButton)
{
    Q_UNUSED(nButton);
    setEnabled(true);
    // The field gets the focus only if it is still visible.
    if (m_focusAfterMessage && m_focusAfterMessage->Visible())
        m_focusAfterMessage->SetFocus();
    DropForm(m_frmMsgForm, this);
}
