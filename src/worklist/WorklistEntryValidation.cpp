/*
 * Wires the entry boxes to their field rules and checks the panel's fields before a save.
 * ConnectFieldRules walks tables of member pointers. It sets each box's maximum length and filters
 * typed keys in the boxes whose rule is filtered. It also hooks the cup boxes' Validate to the
 * listing of the entries already on a cup. Calling it twice would connect every handler twice.
 * Validate reads the fields through the SaveFields table into SaveChecks::RunChecks and collects
 * every failing text into one message. When any check fails, it sets bErrorFlag and the message
 * state and shows that message.
 */
#include "worklist/frmWorklistEntry.h"

#include "worklist/EntryFieldRules.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/SaveChecks.h"
#include "worklist/TabKeyPress.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"

namespace {

// The boxes of the panels and the field rule each obeys; Enter moves on from the patient
// accession box.
struct EntryBoxRule
{
    TextBox frmWorklistEntry::*box;
    EntryField field;
    bool bEnterMovesOn;
};

using W = frmWorklistEntry;

// Every box gets the length of its rule; only the patient accession box turns Enter into a Tab
// press.
const EntryBoxRule BoxRules[] = {
    {&W::txtPatientCupNum, EntryField::CupNumber, false},
    {&W::txtControlCupNum, EntryField::CupNumber, false},
    {&W::txtAdjustorCupNum, EntryField::CupNumber, false},
    {&W::txtVerifierCupNum, EntryField::CupNumber, false},
    {&W::txtPatientDilution, EntryField::Dilution, false},
    {&W::txtControlDilution, EntryField::Dilution, false},
    {&W::txtVerifierDilution, EntryField::Dilution, false},
    {&W::txtPatientAccession, EntryField::PatientAccession, true},
    {&W::txtVerifierAccession, EntryField::VerifierAccession, false},
    {&W::txtPatientSex, EntryField::Sex, false},
    {&W::txtPatientBirth, EntryField::BirthDate, false},
    {&W::txtVerifierLot, EntryField::VerifierLot, false},
    {&W::txtVerifierLevel, EntryField::VerifierLevel, false},
    {&W::txtVerifierLowRange, EntryField::Range, false},
    {&W::txtVerifierHighRange, EntryField::Range, false},
    {&W::txtPatientLast, EntryField::LastName, false},
    {&W::txtPatientFirst, EntryField::FirstName, false},
    {&W::txtPatientID, EntryField::PatientID, false},
    {&W::txtPatientPhysician, EntryField::Physician, false},
    {&W::txtPatientComments, EntryField::Comments, false},
};

// Leaving a cup box lists the entries already on that cup.
TextBox frmWorklistEntry::*const CupBoxes[] = {&W::txtPatientCupNum, &W::txtControlCupNum,
                                               &W::txtAdjustorCupNum, &W::txtVerifierCupNum};

// The boxes, lists and ticks each field of the checks before a save reads.
struct SaveField
{
    SaveChecks::Field field;
    TextBox frmWorklistEntry::*box;
    ComboBox frmWorklistEntry::*list;
    CheckBox frmWorklistEntry::*tick;
};

using F = SaveChecks::Field;

// Each row names at most one box, one list and one tick; a null pointer leaves the matching part
// of the field state at its default.
const SaveField SaveFields[] = {
    {F::PatientCup, &W::txtPatientCupNum, nullptr, nullptr},
    {F::PatientDilution, &W::txtPatientDilution, nullptr, &W::chkPatientDilution},
    {F::PatientAccession, &W::txtPatientAccession, nullptr, nullptr},
    {F::PatientBirth, &W::txtPatientBirth, nullptr, nullptr},
    {F::ControlCup, &W::txtControlCupNum, nullptr, nullptr},
    {F::ControlDilution, &W::txtControlDilution, nullptr, &W::chkControlDilution},
    {F::ControlName, nullptr, &W::cmbControlName, nullptr},
    {F::ControlLot, nullptr, &W::cmbControlLot, nullptr},
    {F::ControlLevel, nullptr, &W::cmbControlLevel, nullptr},
    {F::AdjustorCup, &W::txtAdjustorCupNum, nullptr, nullptr},
    {F::AdjustorTest, nullptr, &W::cmbAdjustorTest, nullptr},
    {F::AdjustorKitLot, nullptr, &W::cmbAdjustorKitLot, nullptr},
    {F::AdjustorLevel, nullptr, &W::cmbAdjustorLevel, nullptr},
    {F::VerifierCup, &W::txtVerifierCupNum, nullptr, nullptr},
    {F::VerifierDilution, &W::txtVerifierDilution, nullptr, &W::chkVerifierDilution},
    {F::VerifierAccession, &W::txtVerifierAccession, nullptr, nullptr},
    {F::VerifierLot, &W::txtVerifierLot, nullptr, nullptr},
    {F::VerifierLevel, &W::txtVerifierLevel, nullptr, nullptr},
    {F::VerifierLowRange, &W::txtVerifierLowRange, nullptr, nullptr},
    {F::VerifierHighRange, &W::txtVerifierHighRange, nullptr, nullptr},
};

// Numbers of texts in the session's string table; this one opens the message that refuses the
// save.
constexpr qint32 RefusedSaveOpening = 549;
// A verifier range whose two limits are given and whose low limit lies above its high one, naming
// the two fields. The values compared are the ones the save stores, each read from a short
// decimal text: reading keeps their order, so the doubles stand above each other as the decimals
// do.
constexpr qint32 RangeAboveText = 6404;
// These fill the %1 and %2 of RangeAboveText.
constexpr qint32 LowRangeText = 605;
constexpr qint32 HighRangeText = 599;

} // namespace

void frmWorklistEntry::ConnectFieldRules()
{
    for (const EntryBoxRule &boxRule : BoxRules) {
        TextBox &txtBox = this->*boxRule.box;
        const EntryFieldRule &rule = EntryFieldRuleOf(boxRule.field);
        // The length is set even when the rule does not filter keys.
        txtBox.setMaxLength(rule.nMaxLength);
        if (!rule.bFiltered)
            continue;
        // The rule's key set and Enter flag are copied into the handler; the box is captured by
        // reference, as it is a member of this form.
        const quint16 nKeys = rule.nKeys;
        const bool bEnterMovesOn = boxRule.bEnterMovesOn;
        connect(&txtBox, &Control::KeyPress, this,
                [this, &txtBox, nKeys, bEnterMovesOn](qint16 &KeyAscii) {
                    // In the patient accession box, Enter skips the key filter and moves on as a
                    // Tab press would.
                    if (bEnterMovesOn && KeyAscii == KeyEnter)
                        PressTabKey();
                    else
                        EntryBox_KeyPress(txtBox, nKeys, KeyAscii);
                });
    }
    for (TextBox frmWorklistEntry::*cupBox : CupBoxes) {
        TextBox &txtCupNum = this->*cupBox;
        connect(&txtCupNum, &Control::Validate, this, [this, &txtCupNum](bool &Cancel) {
            // The cup box never refuses to lose the focus; leaving it only lists the entries on
            // the cup.
            Q_UNUSED(Cancel);
            CupBox_Validate(txtCupNum);
        });
    }
}

void frmWorklistEntry::EntryBox_KeyPress(TextBox &txtBox, quint16 nKeys, qint16 &KeyAscii)
{
    // The procedure name is the box's name followed by "_KeyPress"; the Latin-1 bytes live in a
    // temporary until Reported returns.
    const QString sProcedure = txtBox.Name() + QStringLiteral("_KeyPress");
    Reported(sProcedure.toLatin1().constData(), [this, nKeys, &KeyAscii] {
        // A key the rule refuses is set to 0; the sex letters are read again from the string table
        // on every key.
        if (!EntryKeyAccepted(KeyAscii, nKeys, EntrySexLetters()))
            KeyAscii = 0;
    });
}

void frmWorklistEntry::CupBox_Validate(TextBox &txtCupNum)
{
    const QString sProcedure = txtCupNum.Name() + QStringLiteral("_Validate");
    Reported(sProcedure.toLatin1().constData(), [this, &txtCupNum] {
        // A kind button switching the panel empties or fills the box: the operator left nothing.
        if (m_bSwitchingKind)
            return;
        m_dupCupLook.check = 0;
        // Lists the entries already on the cup number left in the box.
        DisplayDSCR_I(txtCupNum.Text());
    });
}

bool frmWorklistEntry::Validate()
{
    return PassOn("Validate", [this] {
        // Builds the state of one field from its table row: the box text, whether its tick is
        // checked and whether its list has a choice. Readability is worked out only for a
        // non-empty birth date or range; for example, "31/02/1990" is unreadable when FormatDate
        // gives nothing back.
        const auto read = [this](SaveChecks::Field field, SaveChecks::Check check) {
            SaveChecks::FieldState state;
            for (const SaveField &row : SaveFields) {
                if (row.field != field)
                    continue;
                state.sText = row.box ? (this->*row.box).Text() : QString();
                state.bTicked = row.tick && (this->*row.tick).Value() == vbChecked;
                state.bChosen = row.list && (this->*row.list).ListIndex() >= 0;
            }
            if (check == SaveChecks::Check::BirthDate && !state.sText.isEmpty())
                state.bReadable = !FormatDate(state.sText, m_lDateFormat, 1).isEmpty();
            else if (check == SaveChecks::Check::Range && !state.sText.isEmpty())
                state.bReadable =
                    !FormatNumber(state.sText, m_lNumberFormat, m_lNumberFormat).isEmpty();
            return state;
        };
        // RunChecks asks read for each field that the current kind checks; it returns the failing
        // texts and whether the ranges were read.
        const SaveChecks::Result checks = SaveChecks::RunChecks(m_lEntryType, read);
        EntryCheckMessage message(EntryText(RefusedSaveOpening));
        for (const qint32 lText : checks.failingTexts)
            message.AddFailure(EntryText(lText));
        // The order of the two verifier limits is checked only when both are given and readable.
        // For example, low "5" and high "2.5" add the range failure.
        if (m_lEntryType == WorklistKind::Verifier && checks.bRangesRead &&
            !txtVerifierLowRange.Text().isEmpty() && !txtVerifierHighRange.Text().isEmpty() &&
            VerifierRangeValue(txtVerifierLowRange) > VerifierRangeValue(txtVerifierHighRange))
            message.AddFailure(
                EntryText(RangeAboveText).arg(EntryText(LowRangeText), EntryText(HighRangeText)));
        // No failure means the save may go on, and no message is shown.
        if (!message.Failed())
            return true;
        bErrorFlag = true;
        m_lMsgState = EntryMessageState::FieldsRefused;
        DisplayMessageForm(message.Text());
        return false;
    });
}
