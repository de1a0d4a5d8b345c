#include "worklist/frmWorklistEntry.h"

#include "worklist/EntryFieldRules.h"
#include "worklist/EntryMessageTable.h"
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

// The checks before a save, per kind in the order they run, with the text each failure adds.
enum class Check { CupNumber, Dilution, Required, Chosen, BirthDate, Range };

struct SaveCheck
{
    qint32 lKind;
    Check check;
    TextBox frmWorklistEntry::*box;
    ComboBox frmWorklistEntry::*list;
    CheckBox frmWorklistEntry::*tick;
    qint32 lText;
};

const SaveCheck SaveChecks[] = {
    {WorklistKind::Patient, Check::CupNumber, &W::txtPatientCupNum, nullptr, nullptr, 476},
    {WorklistKind::Patient, Check::Dilution, &W::txtPatientDilution, nullptr,
     &W::chkPatientDilution, 328},
    {WorklistKind::Patient, Check::Required, &W::txtPatientAccession, nullptr, nullptr, 33},
    {WorklistKind::Patient, Check::BirthDate, &W::txtPatientBirth, nullptr, nullptr, 95},
    {WorklistKind::Control, Check::CupNumber, &W::txtControlCupNum, nullptr, nullptr, 476},
    {WorklistKind::Control, Check::Dilution, &W::txtControlDilution, nullptr,
     &W::chkControlDilution, 328},
    {WorklistKind::Control, Check::Chosen, nullptr, &W::cmbControlName, nullptr, 135},
    {WorklistKind::Control, Check::Chosen, nullptr, &W::cmbControlLot, nullptr, 133},
    {WorklistKind::Control, Check::Chosen, nullptr, &W::cmbControlLevel, nullptr, 129},
    {WorklistKind::Adjustor, Check::CupNumber, &W::txtAdjustorCupNum, nullptr, nullptr, 476},
    {WorklistKind::Adjustor, Check::Chosen, nullptr, &W::cmbAdjustorTest, nullptr, 539},
    {WorklistKind::Adjustor, Check::Chosen, nullptr, &W::cmbAdjustorKitLot, nullptr, 286},
    {WorklistKind::Adjustor, Check::Chosen, nullptr, &W::cmbAdjustorLevel, nullptr, 61},
    {WorklistKind::Verifier, Check::CupNumber, &W::txtVerifierCupNum, nullptr, nullptr, 476},
    {WorklistKind::Verifier, Check::Dilution, &W::txtVerifierDilution, nullptr,
     &W::chkVerifierDilution, 328},
    {WorklistKind::Verifier, Check::Required, &W::txtVerifierAccession, nullptr, nullptr, 33},
    {WorklistKind::Verifier, Check::Required, &W::txtVerifierLot, nullptr, nullptr, 603},
    {WorklistKind::Verifier, Check::Required, &W::txtVerifierLevel, nullptr, nullptr, 600},
    {WorklistKind::Verifier, Check::Range, &W::txtVerifierLowRange, nullptr, nullptr, 605},
    {WorklistKind::Verifier, Check::Range, &W::txtVerifierHighRange, nullptr, nullptr, 599},
};

constexpr qint32 RefusedSaveOpening = 549;
// A verifier range whose two limits are given and whose low limit lies above its high one, naming
// the two fields. The values compared are the ones the save stores, each read from a short
// decimal text: reading keeps their order, so the doubles stand above each other as the decimals
// do.
constexpr qint32 RangeAboveText = 6404;
constexpr qint32 LowRangeText = 605;
constexpr qint32 HighRangeText = 599;

} // namespace

void frmWorklistEntry::ConnectFieldRules()
{
    for (const EntryBoxRule &boxRule : BoxRules) {
        TextBox &txtBox = this->*boxRule.box;
        const EntryFieldRule &rule = EntryFieldRuleOf(boxRule.field);
        txtBox.setMaxLength(rule.nMaxLength);
        if (!rule.bFiltered)
            continue;
        const quint16 nKeys = rule.nKeys;
        const bool bEnterMovesOn = boxRule.bEnterMovesOn;
        connect(&txtBox, &Control::KeyPress, this,
                [this, &txtBox, nKeys, bEnterMovesOn](qint16 &KeyAscii) {
                    if (bEnterMovesOn && KeyAscii == KeyEnter)
                        PressTabKey();
                    else
                        EntryBox_KeyPress(txtBox, nKeys, KeyAscii);
                });
    }
    for (TextBox frmWorklistEntry::*cupBox : CupBoxes) {
        TextBox &txtCupNum = this->*cupBox;
        connect(&txtCupNum, &Control::Validate, this, [this, &txtCupNum](bool &Cancel) {
            Q_UNUSED(Cancel);
            CupBox_Validate(txtCupNum);
        });
    }
}

void frmWorklistEntry::EntryBox_KeyPress(TextBox &txtBox, quint16 nKeys, qint16 &KeyAscii)
{
    const QString sProcedure = txtBox.Name() + QStringLiteral("_KeyPress");
    Reported(sProcedure.toLatin1().constData(), [this, nKeys, &KeyAscii] {
        if (!EntryKeyAccepted(KeyAscii, nKeys, SexLettersOfTexts()))
            KeyAscii = 0;
    });
}

void frmWorklistEntry::CupBox_Validate(TextBox &txtCupNum)
{
    const QString sProcedure = txtCupNum.Name() + QStringLiteral("_Validate");
    Reported(sProcedure.toLatin1().constData(), [this, &txtCupNum] {
        if (m_bSwitchingKind)
            return;
        m_nDupCupCheck = 0;
        DisplayDSCR_I(txtCupNum.Text());
    });
}

bool frmWorklistEntry::Validate()
{
    return PassOn("Validate", [this] {
        EntryCheckMessage message(EntryText(RefusedSaveOpening));
        bool bRangesRead = true;
        for (const SaveCheck &row : SaveChecks) {
            if (row.lKind != m_lEntryType)
                continue;
            const QString sText = row.box ? (this->*row.box).Text() : QString();
            bool bFails = false;
            switch (row.check) {
            case Check::CupNumber:
                bFails = EmptyOrZero(sText);
                break;
            case Check::Dilution:
                bFails = (this->*row.tick).Value() == vbChecked && EmptyOrZero(sText);
                break;
            case Check::Required:
                bFails = sText.isEmpty();
                break;
            case Check::Chosen:
                bFails = (this->*row.list).ListIndex() < 0;
                break;
            case Check::BirthDate:
                bFails = !sText.isEmpty() && FormatDate(sText, m_lDateFormat, 1).isEmpty();
                break;
            case Check::Range:
                bFails = !sText.isEmpty() &&
                         FormatNumber(sText, m_lNumberFormat, m_lNumberFormat).isEmpty();
                break;
            }
            if (bFails)
                message.AddFailure(EntryText(row.lText));
            bRangesRead = bRangesRead && !(bFails && row.check == Check::Range);
        }
        if (m_lEntryType == WorklistKind::Verifier && bRangesRead &&
            !txtVerifierLowRange.Text().isEmpty() && !txtVerifierHighRange.Text().isEmpty() &&
            VerifierRangeValue(txtVerifierLowRange) > VerifierRangeValue(txtVerifierHighRange))
            message.AddFailure(
                EntryText(RangeAboveText).arg(EntryText(LowRangeText), EntryText(HighRangeText)));
        if (!message.Failed())
            return true;
        bErrorFlag = true;
        m_lMsgState = EntryMessageState::FieldsRefused;
        DisplayMessageForm(message.Text());
        return false;
    });
}

SexLetters frmWorklistEntry::SexLettersOfTexts() const
{
    return {EntryText(326), EntryText(230)};
}
