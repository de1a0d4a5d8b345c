/*
 * Builds the modal prompt for the maker's access code and acts on its answer. The constructor lays
 * out the title, the masked entry box and the two buttons, and wires their clicks. Form_Load fills
 * the captions from the session's string table and empties the entry. OK asks the access-code
 * component to check the entry: if access is granted the prompt unloads; otherwise the title shows
 * the reason and the entry is cleared for another try. Cancel sets bCancel before unloading, and
 * AskMakerAccessCode reads it once the modal show returns.
 */
#include "service/frmPassword.h"

#include "components/AccessCodes.h"
#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "session/ErrorReporting.h"
#include "session/ScreenHelpers.h"
#include "session/SessionObjects.h"

namespace {

constexpr qint32 TitleText = 1144;
constexpr qint32 OKText = 373;
constexpr qint32 CancelText = 1291;
constexpr qint32 WrongCodeText = 265;
constexpr qint32 WaitText = 5615;

// The entry box takes at most this many characters; longer typing is cut off by the box itself.
constexpr qint32 MaxEntryLength = 10;

void UseEntryFont(Control &control)
{
    control.Font().setName(QStringLiteral("Times New Roman"));
    control.Font().setSize(15.75);
    control.Font().setBold(true);
}

} // namespace

frmPassword::frmPassword()
    : Form(QStringLiteral("frmPassword")), lblTitle(this, QStringLiteral("lblTitle")),
      txtPassword(this, QStringLiteral("txtPassword")), SScmdOK(this, QStringLiteral("SScmdOK")),
      SScmdCancel(this, QStringLiteral("SScmdCancel"))
{
    setBorderStyle(vbFixedDialog);
    setControlBox(false);
    setWaitsForAnswer(true);
    setBackColor(0xC0FFC0);
    setStartUpPosition(vbStartUpScreen);
    Move(0, 0, 4875, 3030);

    lblTitle.Move(240, 240, 4395, 735);
    lblTitle.setWordWrap(true);
    lblTitle.setAlignment(vbCenter);
    lblTitle.setBackStyle(vbTransparent);
    UseEntryFont(lblTitle);
    lblTitle.Font().setSize(12);

    txtPassword.Move(840, 1080, 3195, 480);
    txtPassword.setMaxLength(MaxEntryLength);
    txtPassword.setPasswordChar(QStringLiteral("*"));
    UseEntryFont(txtPassword);

    SScmdOK.Move(360, 1800, 1935, 855);
    SScmdCancel.Move(2580, 1800, 1935, 855);
    SScmdOK.setDefault(true);
    SScmdCancel.setCancel(true);
    setCloseAnswer(&SScmdCancel);
    for (SSCommand *button : {&SScmdOK, &SScmdCancel})
        UseEntryFont(*button);
    connect(&SScmdOK, &Control::Click, this, &frmPassword::SScmdOK_Click);
    connect(&SScmdCancel, &Control::Click, this, &frmPassword::SScmdCancel_Click);
}

void frmPassword::Form_Load()
{
    LoadStrings();
    // The entry starts empty on every load, so a code typed earlier never reappears.
    txtPassword.setText(QString());
    SetFontCharset(*this);
}

void frmPassword::LoadStrings()
{
    const StringTable &strings = SessionStringTable();
    lblTitle.setCaption(strings.GetString(TitleText));
    SScmdOK.setCaption(strings.GetString(OKText));
    SScmdCancel.setCaption(strings.GetString(CancelText));
}

void frmPassword::SScmdOK_Click()
{
    try {
        const AccessCheck check = New<AccessCodes>()->Check(AccessCode::Maker, txtPassword.Text());
        if (check.granted) {
            Unload();
        } else if (check.secondsToWait > 0) {
            Refuse(SessionStringTable().GetString(WaitText).arg(check.secondsToWait));
        } else {
            Refuse(SessionStringTable().GetString(WrongCodeText));
        }
    } catch (const ComError &error) {
        // A failure of the access component is reported as an error of this screen, with the
        // screen and handler on its trail. Its description then takes the title's place, and the
        // operator may try again.
        ReportError(error.number(),
                    ScreenTrail(error.source(), Name(), QStringLiteral("SScmdOK_Click")),
                    QString());
        Refuse(error.description());
    }
}

void frmPassword::SScmdCancel_Click()
{
    // Set before Unload so that AskMakerAccessCode finds it once the modal show returns.
    bCancel = true;
    Unload();
}

void frmPassword::Refuse(const QString &sWhy)
{
    lblTitle.setCaption(sWhy);
    txtPassword.setText(QString());
    txtPassword.SetFocus();
}

bool AskMakerAccessCode()
{
    auto *prompt = new frmPassword;
    prompt->Show(vbModal);
    // The prompt has unloaded itself; it lives on until the outermost event loop runs again.
    return !prompt->bCancel;
}
