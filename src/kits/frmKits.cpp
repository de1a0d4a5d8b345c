/*
 * Runs the kits screen: it browses the kit lots held by a KitCollab one at a time, finds one
 * through the search dialog, and shows its values. Each shown kit goes through ShowKit, which
 * turns the KitInfo into caption texts by the session formatter, the system's date and number
 * formats, and today's date from m_today. RefreshScreen then only copies those texts and switches
 * the labels between one and two adjustors. Browsing, search, print and close run their work
 * inside KitsReported. On activation the kit on view is found again by its shown test name and lot
 * and redrawn.
 */
#include "kits/frmKits.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/InstrumentSystem.h"
#include "components/KitClock.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/FormPrint.h"
#include "dialogs/SearchFieldTable.h"
#include "dialogs/frmMessage.h"
#include "kits/KitsTrail.h"
#include "kits/ShownValues.h"
#include "platform/controls/Colors.h"
#include "platform/controls/Screen.h"
#include "platform/controls/VbError.h"
#include "session/HeldForm.h"
#include "session/ScreenHelpers.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"

#include <QApplication>

namespace {

// The help context set on the form and given back to the toolbar when a search ends and on
// activation.
constexpr qint32 HelpContext = 30;
// Text ids passed to DialogText: the notices for an empty kit list and for a kit the search cannot
// find, and the expired mark handed to ShowKit.
constexpr qint32 NoKitsText = 560;
constexpr qint32 KitNotFoundText = 561;
constexpr qint32 ExpiredText = 228;
// "%1": the day the kit expired.
constexpr qint32 ExpiredKitText = 5980;
// How long, in milliseconds, each notice is shown.
constexpr qint32 NoticeMilliseconds = 5000;
// OLE colors in 0xBBGGRR order.
constexpr OleColor Red = 0xFF;
constexpr OleColor White = 0xFFFFFF;
constexpr OleColor Black = 0;
// The slope and intercept stand white on red.
constexpr OleColor ValueBackColor = 0xFF;

// A missing g_objFormatter raises ObjectNotSet here, so callers need no null check.
const Formatter &SessionFormatter()
{
    if (!g_objFormatter)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objFormatter"));
    return *g_objFormatter;
}

} // namespace

// Each control is built as a child of the form or of its frame or panel. m_today and m_refusalWait
// default to KitClock::Today and WaitSeconds and can be replaced.
frmKits::frmKits()
    : Form(QStringLiteral("frmKits")), lblKits(this, QStringLiteral("lblKits")),
      fraKits(this, QStringLiteral("fraKits")),
      lblKitsAdjustorBarcode(&fraKits, QStringLiteral("lblKitsAdjustorBarcode")),
      txtKitsAdjustorBarcode(&fraKits, QStringLiteral("txtKitsAdjustorBarcode")),
      lblKitsBarcode1(&fraKits, QStringLiteral("lblKitsBarcode1")),
      lblKitsBarcode2(&fraKits, QStringLiteral("lblKitsBarcode2")),
      lblKitsBarcode3(&fraKits, QStringLiteral("lblKitsBarcode3")),
      txtKitsBarcode1(&fraKits, QStringLiteral("txtKitsBarcode1")),
      txtKitsBarcode2(&fraKits, QStringLiteral("txtKitsBarcode2")),
      txtKitsBarcode3(&fraKits, QStringLiteral("txtKitsBarcode3")),
      lblTestName(&fraKits, QStringLiteral("lblTestName")),
      lblTestNameValue(&fraKits, QStringLiteral("lblTestNameValue")),
      lblKitLot(&fraKits, QStringLiteral("lblKitLot")),
      lblKitLotValue(&fraKits, QStringLiteral("lblKitLotValue")),
      lblTestLot(&fraKits, QStringLiteral("lblTestLot")),
      lblTestLotValue(&fraKits, QStringLiteral("lblTestLotValue")),
      lblReagentLot(&fraKits, QStringLiteral("lblReagentLot")),
      lblReagentLotValue(&fraKits, QStringLiteral("lblReagentLotValue")),
      lblAdjustorLot(&fraKits, QStringLiteral("lblAdjustorLot")),
      lblAdjustorLotValue(&fraKits, QStringLiteral("lblAdjustorLotValue")),
      lblKitExpiration(&fraKits, QStringLiteral("lblKitExpiration")),
      lblKitExpirationValue(&fraKits, QStringLiteral("lblKitExpirationValue")),
      lblLowAdjustorCPS(&fraKits, QStringLiteral("lblLowAdjustorCPS")),
      lblLowAdjustorCPSValue(&fraKits, QStringLiteral("lblLowAdjustorCPSValue")),
      lblHighAdjustorCPS(&fraKits, QStringLiteral("lblHighAdjustorCPS")),
      lblHighAdjustorCPSValue(&fraKits, QStringLiteral("lblHighAdjustorCPSValue")),
      lblStatus(&fraKits, QStringLiteral("lblStatus")),
      lblStatusValue(&fraKits, QStringLiteral("lblStatusValue")),
      lblLastAdjustment(&fraKits, QStringLiteral("lblLastAdjustment")),
      lblLastAdjustmentValue(&fraKits, QStringLiteral("lblLastAdjustmentValue")),
      lblSlope(&fraKits, QStringLiteral("lblSlope")),
      lblSlopeValue(&fraKits, QStringLiteral("lblSlopeValue")),
      lblIntercept(&fraKits, QStringLiteral("lblIntercept")),
      lblInterceptValue(&fraKits, QStringLiteral("lblInterceptValue")),
      lblSlopeLimits(&fraKits, QStringLiteral("lblSlopeLimits")),
      lblSlopeLimitsValue(&fraKits, QStringLiteral("lblSlopeLimitsValue")),
      lblInterceptLimits(&fraKits, QStringLiteral("lblInterceptLimits")),
      lblInterceptLimitsValue(&fraKits, QStringLiteral("lblInterceptLimitsValue")),
      lblParameter1(&fraKits, QStringLiteral("lblParameter1")),
      lblParameter1Value(&fraKits, QStringLiteral("lblParameter1Value")),
      lblParameter2(&fraKits, QStringLiteral("lblParameter2")),
      lblParameter2Value(&fraKits, QStringLiteral("lblParameter2Value")),
      lblParameter3(&fraKits, QStringLiteral("lblParameter3")),
      lblParameter3Value(&fraKits, QStringLiteral("lblParameter3Value")),
      lblParameter4(&fraKits, QStringLiteral("lblParameter4")),
      lblParameter4Value(&fraKits, QStringLiteral("lblParameter4Value")),
      SScmdSearch(&fraKits, QStringLiteral("SScmdSearch")),
      SScmdPrint(&fraKits, QStringLiteral("SScmdPrint")),
      SScmdPrevious(this, QStringLiteral("SScmdPrevious")),
      SScmdNext(this, QStringLiteral("SScmdNext")), SSCmdAdd(this, QStringLiteral("SSCmdAdd")),
      SScmdClose(this, QStringLiteral("SScmdClose")),
      SSPanelOverwrite(this, QStringLiteral("SSPanelOverwrite")),
      lblOverWrite(&SSPanelOverwrite, QStringLiteral("lblOverWrite")),
      SSCmdOVW(&SSPanelOverwrite, QStringLiteral("SSCmdOVW")),
      SSCmdCancelOVW(&SSPanelOverwrite, QStringLiteral("SSCmdCancelOVW")),
      SSPanelKitLot(this, QStringLiteral("SSPanelKitLot")),
      lblKitLotSelect(&SSPanelKitLot, QStringLiteral("lblKitLotSelect")),
      SSCmdKitLot(&SSPanelKitLot, QStringLiteral("SSCmdKitLot"), 0, 1),
      SSCmdCancelKit(&SSPanelKitLot, QStringLiteral("SSCmdCancelKit")),
      imgListKits(this, QStringLiteral("imgListKits")), m_today(&KitClock::Today),
      m_refusalWait([](qint16 nSeconds) { WaitSeconds(nSeconds); })
{
    setHelpContextID(HelpContext);
    // Key preview lets the form see keys before the focused control does.
    setKeyPreview(true);
    LayOutControls();
    ConnectHandlers();
}

void frmKits::ConnectHandlers()
{
    // Binds each plain button to its click handler through one table.
    const std::pair<SSCommand *, void (frmKits::*)()> buttons[] = {
        {&SScmdNext, &frmKits::SScmdNext_Click},
        {&SScmdPrevious, &frmKits::SScmdPrevious_Click},
        {&SScmdSearch, &frmKits::SScmdSearch_Click},
        {&SScmdPrint, &frmKits::SScmdPrint_Click},
        {&SScmdClose, &frmKits::SScmdClose_Click},
        {&SSCmdAdd, &frmKits::SSCmdAdd_Click},
        {&SSCmdOVW, &frmKits::SSCmdOVW_Click},
        {&SSCmdCancelOVW, &frmKits::SSCmdCancelOVW_Click},
        {&SSCmdCancelKit, &frmKits::SSCmdCancelKit_Click},
    };
    for (const auto &[button, handler] : buttons)
        connect(button, &Control::Click, this, handler);
    SSCmdKitLot.Connect(&Control::Click, this, &frmKits::SSCmdKitLot_Click);

    // Positions 0 to 3 are the four bar-code boxes as BarcodeBox numbers them; each box gets an
    // Enter, a Validate and a right-click handler.
    for (qint16 position = 0; position <= 3; ++position) {
        TextBox &box = BarcodeBox(position);
        // Enter checks the box with true. Leaving the box, through Validate, checks it with false.
        connect(&box, &Control::KeyPress, this, [this, position](qint16 &KeyAscii) {
            if (KeyAscii != 13)
                return;
            // The Enter key's own character is not typed into the box.
            KeyAscii = 0;
            CheckBox(position, true);
        });
        connect(&box, &Control::Validate, this,
                [this, position](bool &) { CheckBox(position, false); });
        // box is a member control, captured by reference, so it lives as long as the form and its
        // connection.
        connect(&box, &Control::MouseDown, this, [this, &box](qint16 Button, qint16, float, float) {
            if (Button == vbRightButton)
                Show_HelpMenu(box, box.HelpContextID());
        });
    }
    // A right click on Search or Add opens that button's own help context.
    for (SSCommand *button : {&SScmdSearch, &SSCmdAdd}) {
        connect(button, &Control::MouseDown, this,
                [this, button](qint16 Button, qint16, float, float) {
                    if (Button == vbRightButton)
                        Show_HelpMenu(*button, button->HelpContextID());
                });
    }
}

void frmKits::Form_Load()
{
    // Colors and the screen-filling position are set outside KitsReported, before anything that
    // can fail.
    ApplyModeColors();
    const double dToolBarHeight = SessionToolBar().Height();
    Move(0, dToolBarHeight, Screen::Width(), Screen::Height() - dToolBarHeight);
    KitsReported([this] {
        LoadCaptions();
        m_objKitCollab = New<KitCollab>();
        // The first browse, in either direction, goes to the first kit.
        m_bFirstMove = true;
        // Both choice panels start hidden and disabled, so the screen begins with only the kit
        // view.
        for (SSPanel *panel : {&SSPanelOverwrite, &SSPanelKitLot}) {
            panel->setEnabled(false);
            panel->setVisible(false);
        }
        SetFontCharset(*this);
    });
}

void frmKits::Form_Unload(qint16 &Cancel)
{
    Q_UNUSED(Cancel);
    DropForm(frmKitSearch, this);
    m_objKitCollab.reset();
}

KitDisplayFormats frmKits::DisplayFormats() const
{
    // Without a system object, both formats stay at their defaults.
    if (!g_objSystem)
        return {};
    const std::shared_ptr<SystemSettings> settings = g_objSystem->Settings();
    return {settings->DateFormat, settings->NumberFormat};
}

void frmKits::RefreshScreen(const KitInfo &udtkitinfo)
{
    KitsReported([&] {
        // All values are formatted once, by ShowKit, against today's date. The labels below only
        // take the resulting texts and colors.
        const KitDisplay shown = ShowKit(udtkitinfo, SessionFormatter(), DisplayFormats(),
                                         m_today(), DialogText(ExpiredText));
        lblTestNameValue.setCaption(shown.testName);
        lblKitLotValue.setCaption(shown.kitLot);
        lblTestLotValue.setCaption(shown.testLot);
        lblReagentLotValue.setCaption(shown.reagentLot);
        lblAdjustorLotValue.setCaption(shown.adjustorLot);
        lblKitExpirationValue.setCaption(shown.expiration);
        // An expired kit's expiration shows white on opaque red. Otherwise the label is
        // transparent, in the window colors.
        lblKitExpirationValue.setBackStyle(shown.expired ? vbOpaque : vbTransparent);
        lblKitExpirationValue.setBackColor(shown.expired ? Red : vbWindowBackground);
        lblKitExpirationValue.setForeColor(shown.expired ? White : vbWindowText);
        lblLastAdjustmentValue.setCaption(shown.lastAdjustment);
        lblStatusValue.setForeColor(shown.statusRed ? Red : Black);
        // A status text id of 0 blanks the status.
        lblStatusValue.setCaption(shown.statusText != 0 ? DialogText(shown.statusText) : QString());
        Label *parameters[] = {&lblParameter1Value, &lblParameter2Value, &lblParameter3Value,
                               &lblParameter4Value};
        for (qsizetype i = 0; i < 4; ++i)
            parameters[i]->setCaption(shown.parameters[i]);

        // With one adjustor, the high CPS, the intercept and the intercept limits are hidden, and
        // the low CPS, slope and slope-limit labels take their one-adjustor texts.
        const bool two = shown.twoAdjustors;
        lblHighAdjustorCPS.setVisible(two);
        lblIntercept.setVisible(two);
        lblInterceptLimits.setVisible(two);
        lblInterceptValue.setVisible(two);
        lblLowAdjustorCPS.setCaption(DialogText(two ? 320 : 58));
        lblSlope.setCaption(DialogText(two ? 518 : 53));
        lblSlopeLimits.setCaption(DialogText(two ? 517 : 267));
        lblLowAdjustorCPSValue.setCaption(shown.lowCPS);
        lblHighAdjustorCPSValue.setCaption(shown.highCPS);
        lblSlopeValue.setBackColor(ValueBackColor);
        lblSlopeValue.setCaption(shown.slope);
        lblInterceptValue.setBackColor(ValueBackColor);
        lblInterceptValue.setCaption(shown.intercept);
        lblSlopeLimitsValue.setCaption(shown.slopeLimits);
        lblInterceptLimitsValue.setCaption(shown.interceptLimit);
    });
}

// True disables the six main buttons and false enables them again; the panels' buttons are left as
// they are.
void frmKits::SetModelMode(bool bFlag)
{
    for (SSCommand *button :
         {&SSCmdAdd, &SScmdClose, &SScmdNext, &SScmdPrevious, &SScmdPrint, &SScmdSearch})
        button->setEnabled(!bFlag);
}

// Only Eof and Bof together mean there are no kits; at one end alone the collaborator still holds
// some.
bool frmKits::NoKits()
{
    return m_objKitCollab->Eof() && m_objKitCollab->Bof();
}

// The notices wait for no answer and the screen stays usable under them, so it keeps the
// keyboard: a kit scanned while one is up goes into the bar-code boxes, not into the notice.
void frmKits::ShowNotice(const QString &sText)
{
    auto *box = new frmMessage;
    box->setTakesKeyboard(false);
    box->Display(sText, MsgButtons::OK, MsgIcon::Exclamation, QString(), false, NoticeMilliseconds,
                 MsgAnswer::OK);
}

void frmKits::RefuseExpiredKit(const QDate &expiration)
{
    // Beeps, then names the expiry day in the same date format the screen uses.
    QApplication::beep();
    ShowNotice(DialogText(ExpiredKitText)
                   .arg(ShownKitDate(SessionFormatter(), expiration, DisplayFormats())));
}

void frmKits::SScmdNext_Click()
{
    KitsReported([this] { Browse(true); });
}

void frmKits::SScmdPrevious_Click()
{
    KitsReported([this] { Browse(false); });
}

// Only a move that succeeds redraws the screen. The position never rests past either end: after a
// step over the end it is moved back.
void frmKits::Browse(bool bNext)
{
    KitCollab &kits = *m_objKitCollab;
    // With no kits, the notice is shown and the position stays as it is.
    if (NoKits()) {
        ShowNotice(DialogText(NoKitsText));
        return;
    }
    bool bMoved = false;
    if (m_bFirstMove) {
        bMoved = kits.MoveFirst();
        m_bFirstMove = false;
    } else if (bNext) {
        // From before the first kit, the first step only reaches the first kit, and the second
        // moves on. Example with kits A and B while on B: MoveNext reaches Eof, MovePrevious comes
        // back to B, and B is drawn again.
        if (kits.Bof())
            kits.MoveNext();
        bMoved = kits.MoveNext();
        if (kits.Eof())
            bMoved = kits.MovePrevious();
    } else {
        // The same at the start, mirrored: from past the last kit, first step back onto it. A step
        // past the first kit moves forward again, so the first kit stays shown.
        if (kits.Eof())
            kits.MovePrevious();
        bMoved = kits.MovePrevious();
        if (kits.Bof())
            bMoved = kits.MoveNext();
    }
    if (bMoved)
        RefreshScreen(kits.CurrentKit());
}

void frmKits::SScmdSearch_Click()
{
    KitsReported([this] {
        // The dialog is modeless and held in frmKitSearch, so unloading the form drops it. Its
        // answer comes back through SearchCriteria, and until then the toolbar help follows the
        // Search button.
        auto *dialog = new frmSearch;
        HoldForm(frmKitSearch, dialog, this);
        connect(dialog, &frmSearch::SearchCriteria, this,
                [this](bool bCancel, const QString &sField1, const QString &sField2) {
                    frmkitsearch_SearchCriteria(bCancel, sField1, sField2);
                });
        dialog->SetCaptions(SearchFieldTable::KitLots);
        dialog->Show(vbModeless);
        SessionToolBar().SetHelpContext(SScmdSearch.HelpContextID());
    });
}

void frmKits::frmkitsearch_SearchCriteria(bool bCancel, const QString &sField1,
                                          const QString &sField2)
{
    KitsReported([&] {
        if (!bCancel) {
            // The second field goes through LeadingNumber before the search. A kit that is not
            // found leaves the shown kit, and the toolbar help stays on Search.
            if (!m_objKitCollab->FindKit(sField1, LeadingNumber(sField2))) {
                ShowNotice(DialogText(KitNotFoundText));
                return;
            }
            RefreshScreen(m_objKitCollab->CurrentKit());
        }
        // A cancelled search changes nothing but the toolbar help, which goes back to the form's
        // own.
        SessionToolBar().SetHelpContext(HelpContextID());
    });
}

void frmKits::Form_Activate()
{
    // Redraws on return only when no panel is up, the form is enabled, a test name and a kit lot
    // are shown and kits exist. The kit on view is found again by those captions, so changes made
    // meanwhile show.
    if (!PanelUp() && Enabled() && !lblTestNameValue.Caption().isEmpty() &&
        !lblKitLotValue.Caption().isEmpty() && !NoKits()) {
        m_objKitCollab->FindKit(lblTestNameValue.Caption(),
                                LeadingNumber(lblKitLotValue.Caption()));
        KitsReported([this] { RefreshScreen(m_objKitCollab->CurrentKit()); });
    }
    SessionToolBar().SetHelpContext(HelpContextID());
}

void frmKits::SScmdPrint_Click()
{
    // Prints a picture of the form, titled by lblKits' caption.
    KitsReported([this] { PrintFormPicture(*this, lblKits.Caption()); });
}

void frmKits::SScmdClose_Click()
{
    // Closing only hides the form, so the collaborator and its position stay for the next time;
    // the toolbar then shows home.
    KitsReported([this] {
        Hide();
        SessionToolBar().ShowHome();
    });
}

void frmKits::Show_HelpMenu(Control &control, qint32 lHelpContextID)
{
    // A text box would pop its own edit menu up as well.
    const bool bTextBox = control.Kind() == ControlKind::TextBox;
    // The box is disabled only for as long as the help popup runs.
    if (bTextBox)
        control.setEnabled(false);
    SessionToolBar().PopupHelp(*this, lHelpContextID);
    if (bTextBox)
        control.setEnabled(true);
}
