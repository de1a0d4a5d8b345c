// Registering a kit lot from its four bar codes, the questions about the lots already
// registered for its test, and deleting the kit lot on display.
#include "kits/frmKits.h"

#include "components/KitsErrors.h"
#include "dialogs/DialogTexts.h"
#include "kits/KitsTrail.h"
#include "kits/ShownValues.h"
#include "platform/controls/Colors.h"
#include "platform/controls/VbError.h"
#include "session/ScreenHelpers.h"

#include <QApplication>

namespace {

// The text constants are numbers passed to DialogText for the screen's captions and messages, and
// RefusalSeconds is how long a refused code's message stays in its barcode box before the box is
// emptied again.
constexpr qint32 OverwriteText = 8;
constexpr qint32 ChooseLotText = 1;
constexpr qint32 KitLotWordText = 1182;
constexpr qint32 OverwriteButtonText = 381;
constexpr qint32 DeleteButtonText = 175;
constexpr qint32 DeleteQuestionText = 199;
constexpr qint32 RegisteredAlreadyText = 5958;
constexpr qint16 RefusalSeconds = 2;
constexpr OleColor Red = 0xFF;
// AddColor is the back color ClearDisplay gives the value labels, so the screen shows it is
// waiting for a new kit rather than showing a stored one.
constexpr OleColor AddColor = 0xFFFF80;
constexpr qint16 KeyF5 = 116;
constexpr qint16 KeyF10 = 121;

} // namespace

// Position 0 is the adjustor box and 1 to 3 are the kit boxes; callers pass only 0 to 3, and
// DisplayBarcodeError checks that range before calling.
TextBox &frmKits::BarcodeBox(qint16 nPosition)
{
    TextBox *boxes[] = {&txtKitsAdjustorBarcode, &txtKitsBarcode1, &txtKitsBarcode2,
                        &txtKitsBarcode3};
    return *boxes[nPosition];
}

// Form_KeyUp uses this so that F5 or F10 cannot open the delete question while another question
// panel is already up.
bool frmKits::PanelUp() const
{
    return SSPanelOverwrite.Enabled() || SSPanelKitLot.Enabled();
}

// F5 or F10 asks to delete the shown kit lot; otherwise a digit or capital letter starts a new
// code in the adjustor box.
void frmKits::Form_KeyUp(qint16 &KeyCode, qint16 Shift)
{
    Q_UNUSED(Shift);
    if (!PanelUp() && (KeyCode == KeyF5 || KeyCode == KeyF10)) {
        KitsReported([this] { AskDelete(); });
        return;
    }
    const bool bStarts = (KeyCode >= '0' && KeyCode <= '9') || (KeyCode >= 'A' && KeyCode <= 'Z');
    // The box must still be empty, so a code already begun there is never overwritten; the key
    // that started the scan becomes its first character.
    if (bStarts && txtKitsAdjustorBarcode.Text().isEmpty()) {
        // A scan made while the focus is elsewhere lands in the adjustor box.
        txtKitsAdjustorBarcode.setText(QString(QChar(KeyCode)));
        txtKitsAdjustorBarcode.setSelStart(2);
        txtKitsAdjustorBarcode.SetFocus();
    }
}

// The flag is cleared right after the move, so focus changes the operator makes later are checked
// as usual.
void frmKits::MoveFocusTo(TextBox &box)
{
    // The screen leads the operator on: the box left is not checked again on the way.
    m_bLeadingOn = true;
    box.SetFocus();
    m_bLeadingOn = false;
}

// BarcodeSteps::Decide chooses what a code leads to from the position, the Enter flag, the box
// text, the adjustor text and the accepted-box bits; this method carries out the returned step in
// a fixed order, and the order matters.
void frmKits::CheckBox(qint16 nPosition, bool bEnter)
{
    // While a refusal is on show, the box holds the refusal text, and that text must never be
    // checked as a code.
    if (m_bShowingRefusal || (m_bLeadingOn && !bEnter))
        return;
    KitsReported([&] {
        TextBox &box = BarcodeBox(nPosition);
        // The code is copied first because DisplayBarcodeError empties the box; restoreCode writes
        // it back, and the expired-kit step reads its date from the copy after the boxes are
        // cleared.
        const QString sCode = box.Text();
        const BarcodeSteps::Step step =
            BarcodeSteps::Decide(nPosition, bEnter, sCode, txtKitsAdjustorBarcode.Text(),
                                 m_byAcceptedBarcodes, [this, nPosition](const QString &sChecked) {
                                     return m_objKitCollab->CheckBarcode(sChecked, nPosition);
                                 });
        // A new kit ends any open registration question, but keeps the boxes, which now hold the
        // new codes.
        if (step.newKit)
            EndRegistrationQuestion();
        if (step.extraBeep)
            QApplication::beep();
        if (step.refusalText != 0) {
            const QString sRefusal = DialogText(step.refusalText);
            // When otherBox is not 0 its number fills the text's %1; for example, otherBox 2 makes
            // the message name box 2.
            DisplayBarcodeError(nPosition,
                                step.otherBox != 0 ? sRefusal.arg(step.otherBox) : sRefusal);
            if (step.restoreCode)
                box.setText(sCode);
        }
        if (step.clearKitBoxes || step.expiredKit) {
            // An expired kit empties all four boxes starting at 0, while clearKitBoxes empties
            // only 1 to 3 and keeps the adjustor code.
            for (qint16 position = step.expiredKit ? 0 : 1; position <= 3; ++position)
                BarcodeBox(position).setText(QString());
        }
        // Resetting comes before adding, so a step can start the bits again and still leave its
        // own bit set.
        if (step.resetBits)
            m_byAcceptedBarcodes = 0;
        m_byAcceptedBarcodes |= step.addBit;
        if (step.focusTo >= 0)
            MoveFocusTo(BarcodeBox(step.focusTo));
        if (step.startOver)
            SSCmdAdd_Click();
        if (step.registerKit)
            AddNew();
        // The expiry is handled last, after the boxes are cleared; if the copied code cannot be
        // read, RefuseExpiredKit gets a null date.
        if (step.expiredKit) {
            const std::optional<KitBarcode> code = KitBarcodes::Read(sCode.trimmed(), nPosition);
            RefuseExpiredKit(code ? code->expiration : QDate());
        }
    });
}

void frmKits::DisplayBarcodeError(qint16 nPosition, const QString &sErrorStr)
{
    // The beep sounds even for a position outside 0 to 3, which otherwise shows nothing.
    QApplication::beep();
    if (nPosition < 0 || nPosition > 3)
        return;
    TextBox &box = BarcodeBox(nPosition);
    box.setForeColor(Red);
    box.setText(sErrorStr);
    m_bShowingRefusal = true;
    // m_bShowingRefusal is set around the wait so that CheckBox ignores focus and edit events
    // while the red text stands in the box.
    m_refusalWait(RefusalSeconds);
    m_bShowingRefusal = false;
    box.setForeColor(vbWindowText);
    box.setText(QString());
}

void frmKits::ClearBoxes()
{
    for (qint16 position = 0; position <= 3; ++position)
        BarcodeBox(position).setText(QString());
    // Resetting the bits means the next scan starts with no box counted as accepted.
    m_byAcceptedBarcodes = 0;
}

// The conflict info is read once, and its cases are tried in order: an expired pending kit, the
// same lot already registered, no lot yet for the test (save directly), two lots (choose one to
// replace), and one lot (ask to overwrite).
void frmKits::AddNew()
{
    const KitConflictInfo conflict = m_objKitCollab->ConflictInfo();
    if (conflict.PendingExpired) {
        // It expired since its codes were taken: it replaces nothing.
        ClearBoxes();
        RefuseExpiredKit(conflict.PendingExpiration);
        return;
    }
    if (conflict.PendingRegistered()) {
        // Replacing a lot with itself would change nothing: the operator is told instead.
        ClearBoxes();
        ShowNotice(
            DialogText(RegisteredAlreadyText).arg(conflict.PendingKitLot).arg(conflict.TestName));
        return;
    }
    // An empty test name means nothing conflicts; the boxes are cleared only when the save
    // succeeds, so a failed save leaves the codes in place to try again.
    if (conflict.TestName.isEmpty()) {
        if (m_objKitCollab->Save()) {
            RefreshScreen(m_objKitCollab->CurrentKit());
            ClearBoxes();
        }
        return;
    }
    const QString sLotWord = DialogText(KitLotWordText);
    // For lots 12 and 34 the buttons read "<lot word> 12" and "<lot word> 34" and their tags hold
    // "12" and "34"; SSCmdKitLot_Click reads back the tag and the panel's test-name tag.
    if (conflict.KitLot2 != 0) {
        lblKitLotSelect.setCaption(conflict.TestName + QLatin1Char(' ') +
                                   DialogText(ChooseLotText));
        const qint32 lots[] = {conflict.KitLot1, conflict.KitLot2};
        for (qint16 index = 0; index <= 1; ++index) {
            SSCmdKitLot[index].setCaption(sLotWord + QLatin1Char(' ') +
                                          QString::number(lots[index]));
            SSCmdKitLot[index].setTag(QString::number(lots[index]));
        }
        SSPanelKitLot.setTag(conflict.TestName);
        QueryKitLot();
        return;
    }
    lblOverWrite.setCaption(conflict.TestName + QStringLiteral(", ") + sLotWord + QLatin1Char(' ') +
                            QString::number(conflict.KitLot1) + QLatin1Char('\n') +
                            DialogText(OverwriteText));
    SSCmdOVW.setCaption(DialogText(OverwriteButtonText));
    // The overwrite panel also serves the delete question, so m_panelQuestion tells SSCmdOVW_Click
    // whether to save or to delete.
    m_panelQuestion = PanelQuestion::Overwrite;
    SSPanelOverwrite.setTag(conflict.TestName + QLatin1Char(' ') +
                            QString::number(conflict.KitLot1));
    QueryYesNo();
}

std::optional<QDate> frmKits::ExpiredSinceScanned()
{
    // The conflict info is read again when the answer comes, so a kit that expired while the
    // question was up is caught.
    const KitConflictInfo conflict = m_objKitCollab->ConflictInfo();
    if (!conflict.PendingExpired)
        return std::nullopt;
    return conflict.PendingExpiration;
}

void frmKits::QueryYesNo()
{
    SetModelMode(true);
    SSPanelOverwrite.setEnabled(true);
    SSPanelOverwrite.setVisible(true);
}

void frmKits::QueryKitLot()
{
    SetModelMode(true);
    SSPanelKitLot.setEnabled(true);
    SSPanelKitLot.setVisible(true);
}

// Ending with bClearBoxes false, as EndRegistrationQuestion does, keeps freshly scanned codes in
// their boxes.
void frmKits::EndPanel(SSPanel &panel, bool bClearBoxes)
{
    SetModelMode(false);
    panel.setEnabled(false);
    panel.setVisible(false);
    if (bClearBoxes)
        ClearBoxes();
}

void frmKits::EndRegistrationQuestion()
{
    if (SSPanelKitLot.Enabled())
        EndPanel(SSPanelKitLot, false);
    // A delete question on the same panel stays open; only the overwrite question is ended by a
    // new scan.
    if (SSPanelOverwrite.Enabled() && m_panelQuestion == PanelQuestion::Overwrite)
        EndPanel(SSPanelOverwrite, false);
}

void frmKits::SSCmdOVW_Click()
{
    KitsReported([this] {
        // The expiry check applies only to the overwrite question; a delete answer never checks
        // it.
        const std::optional<QDate> expired =
            m_panelQuestion == PanelQuestion::Overwrite ? ExpiredSinceScanned() : std::nullopt;
        if (m_panelQuestion == PanelQuestion::Delete) {
            DeleteShownKit();
        } else if (!expired && m_objKitCollab->SaveOverwrite() && !NoKits()) {
            RefreshScreen(m_objKitCollab->CurrentKit());
        }
        // The panel is closed and the boxes cleared whatever the save gave, so the expiry refusal
        // appears with the panel already gone.
        EndPanel(SSPanelOverwrite, true);
        if (expired)
            RefuseExpiredKit(*expired);
    });
}

void frmKits::SSCmdCancelOVW_Click()
{
    // Cancelling a delete question keeps the boxes; only a cancelled overwrite clears them.
    KitsReported(
        [this] { EndPanel(SSPanelOverwrite, m_panelQuestion == PanelQuestion::Overwrite); });
}

void frmKits::SSCmdKitLot_Click(qint16 Index)
{
    KitsReported(
        [this, Index] {
            const QString sTestName = SSPanelKitLot.Tag();
            bool bNumeric = false;
            const qint32 nKitLot = SSCmdKitLot[Index].Tag().toInt(&bNumeric);
            if (!bNumeric)
                throw ComError(KitsError::BadLotButton, QStringLiteral("SSCmdKitLot_Click"),
                               QStringLiteral("The lot button holds no kit lot."));
            // The new kit takes the chosen lot's place only once that lot is gone; else the
            // test would keep both old lots and the new one would be refused anyway. A kit that
            // expired while the question was up would leave the test a lot short: none goes.
            const std::optional<QDate> expired = ExpiredSinceScanned();
            // Short-circuit order: Save runs only after DeleteKitLot succeeds, and neither runs
            // when the kit has expired.
            if (!expired && m_objKitCollab->DeleteKitLot(sTestName, nKitLot) &&
                m_objKitCollab->Save())
                RefreshScreen(m_objKitCollab->CurrentKit());
            EndPanel(SSPanelKitLot, true);
            if (expired)
                RefuseExpiredKit(*expired);
        },
        QStringLiteral("frmKits"));
}

void frmKits::SSCmdCancelKit_Click()
{
    KitsReported([this] {
        // The current kit is shown again only when the cursor is on a record, neither before the
        // first nor past the last.
        if (!NoKits() && !m_objKitCollab->Eof() && !m_objKitCollab->Bof())
            RefreshScreen(m_objKitCollab->CurrentKit());
        EndPanel(SSPanelKitLot, true);
    });
}

void frmKits::ClearDisplay()
{
    // Every label whose name contains "Value" is emptied and recolored, so the screen shows no
    // stored kit while the operator scans a new one.
    for (ControlBase *base : Controls()) {
        auto *label = qobject_cast<Label *>(base);
        if (label && label->Name().contains(QLatin1String("Value"))) {
            label->setCaption(QString());
            label->setBackColor(AddColor);
        }
    }
}

// CheckBox calls this on startOver, and DeleteShownKit calls it after a deletion.
void frmKits::SSCmdAdd_Click()
{
    ClearDisplay();
    ClearBoxes();
    MoveFocusTo(txtKitsAdjustorBarcode);
}

void frmKits::AskDelete()
{
    if (NoKits()) {
        ShowNotice(DialogText(560));
        return;
    }
    const QString sTestName = lblTestNameValue.Caption();
    // The lot is read from the shown caption with LeadingNumber, so "1234 x" gives 1234; an empty
    // test name or a lot of 0 or below asks nothing.
    const qint32 nKitLot = LeadingNumber(lblKitLotValue.Caption());
    if (sTestName.isEmpty() || nKitLot <= 0)
        return;
    lblOverWrite.setCaption(DialogText(DeleteQuestionText) + QLatin1Char(' ') + sTestName +
                            QLatin1Char(' ') + DialogText(KitLotWordText) + QLatin1Char(' ') +
                            QString::number(nKitLot) + QLatin1Char('?'));
    SSCmdOVW.setCaption(DialogText(DeleteButtonText));
    m_panelQuestion = PanelQuestion::Delete;
    // The tag is built as "test lot", the same form AddNew uses, and DeleteShownKit splits it
    // again.
    SSPanelOverwrite.setTag(sTestName + QLatin1Char(' ') + QString::number(nKitLot));
    QueryYesNo();
}

void frmKits::DeleteShownKit()
{
    // The tag holds the test code, a blank and the kit lot; the lot is read from the last
    // blank, so a test code with a blank in it stays whole.
    const QString sTag = SSPanelOverwrite.Tag();
    // For the tag "AB C 42", the last blank is at 4, so the test is "AB C" and " 42" reads as 42.
    const qsizetype nBlank = sTag.lastIndexOf(QLatin1Char(' '));
    const QString sTestName = sTag.left(nBlank);
    const qint32 nKitLot = LeadingNumber(sTag.mid(nBlank));
    bool bResult = m_objKitCollab->DeleteKitLot(sTestName, nKitLot);
    // The screen is cleared before moving, so a failed delete or move leaves it empty rather than
    // showing the deleted lot.
    SSCmdAdd_Click();
    if (!NoKits() && bResult) {
        // After a delete the cursor moves to the next kit, or back to the previous one when there
        // is no next, so a neighbor is shown.
        bResult = m_objKitCollab->MoveNext();
        if (m_objKitCollab->Eof())
            bResult = m_objKitCollab->MovePrevious();
    }
    if (!NoKits() && bResult)
        RefreshScreen(m_objKitCollab->CurrentKit());
}
