/*
 * Handles the entry panels' own controls: the dilution ticks, the Skip Name and Skip Demographics
 * ticks, the birth-date picker, and two cascades of drop-down lists. Control entries run from name
 * to lot to level, and adjustor entries run from test to kit lot to level, with a label for the
 * adjustor lot. Each drop-down clears every list below it, then fills its own from the record
 * object using the key stored as item data on the selection above. When nothing is selected above,
 * a list stays empty. Display_Record calls these same handlers to rebuild the lists before
 * matching an entry's values.
 */
#include "worklist/frmWorklistEntry.h"

#include "components/AdjustorLevel.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"

namespace {

// The choice's key goes in as the new item's item data, and the next list down reads it back
// through ItemData.
void AddChoice(ComboBox &list, const WorklistChoice &choice)
{
    list.AddItem(choice.Text);
    list.setItemData(list.NewIndex(), choice.Key);
}

} // namespace

// Ticking unlocks the dilution box and selects its text so that typing replaces it; unticking
// locks it again and leaves a non-zero value there (it is the one saved).
void frmWorklistEntry::DilutionClicked(CheckBox &chkDilution, TextBox &txtDilution,
                                       const char *sProcedure)
{
    Reported(sProcedure, [this, &chkDilution, &txtDilution] {
        if (chkDilution.Value() == vbChecked) {
            txtDilution.setEnabled(true);
            SetMDFFocus();
            txtDilution.setSelStart(0);
            // A length of 9999 covers any text the box can hold, so the whole value is selected.
            txtDilution.setSelLength(9999);
            return;
        }
        txtDilution.setEnabled(false);
        // An empty box or a zero is replaced by 1.
        if (EmptyOrZero(txtDilution.Text()))
            txtDilution.setText(QStringLiteral("1"));
    });
}

void frmWorklistEntry::chkSkipName_Click()
{
    Reported("chkSkipName_Click", [this] {
        // A ticked Skip Name disables both name labels and both name boxes. Unticking enables them
        // again and keeps their text.
        const bool bEnable = chkSkipName.Value() != vbChecked;
        for (Control *control : std::initializer_list<Control *>{&lblPatientLast, &lblPatientFirst,
                                                                 &txtPatientLast, &txtPatientFirst})
            control->setEnabled(bEnable);
    });
}

void frmWorklistEntry::chkSkipDemographics_Click()
{
    Reported("chkSkipDemographics_Click", [this] {
        const bool bEnable = chkSkipDemographics.Value() != vbChecked;
        for (Control *control : std::initializer_list<Control *>{
                 &lblPatientID, &lblPatientSex, &lblPatientBirth, &lblPatientDoctor,
                 &lblPatientComments, &txtPatientID, &txtPatientSex, &txtPatientBirth,
                 &txtPatientPhysician, &txtPatientComments})
            control->setEnabled(bEnable);
    });
}

// The birth date is entered only through the date picker: the box refuses every key.
void frmWorklistEntry::txtPatientBirth_Click()
{
    Reported(
        "txtPatientBirth_Click",
        [this] {
            // The frame stays disabled while the picker is up. KrovelCalendar1_Accept and
            // KrovelCalendar1_Cancel enable it again, as does the second lambda if this body
            // fails.
            fraContainer.setEnabled(false);
            KrovelCalendar1.setVisible(true);
        },
        [this] { fraContainer.setEnabled(true); });
}

void frmWorklistEntry::cmbAdjustorTest_DropDown()
{
    Reported("cmbAdjustorTest_DropDown", [this] {
        // A new test makes the kit lots, the lot label and the levels stale, so all of them are
        // cleared before the tests are listed.
        cmbAdjustorTest.Clear();
        cmbAdjustorKitLot.Clear();
        lblAdjustorLotValue.setCaption(QString());
        cmbAdjustorLevel.Clear();
        for (const WorklistChoice &test : m_objAdjWLCollab->AdjustorTests())
            AddChoice(cmbAdjustorTest, test);
    });
}

void frmWorklistEntry::cmbAdjustorKitLot_DropDown()
{
    Reported("cmbAdjustorKitLot_DropDown", [this] {
        cmbAdjustorKitLot.Clear();
        lblAdjustorLotValue.setCaption(QString());
        cmbAdjustorLevel.Clear();
        if (cmbAdjustorTest.ListIndex() < 0)
            return;
        // The selected test's item data is the key that selects its kit lots.
        const qint32 lTest = cmbAdjustorTest.ItemData(cmbAdjustorTest.ListIndex());
        for (const WorklistChoice &kitLot : m_objAdjWLCollab->KitLots(lTest))
            AddChoice(cmbAdjustorKitLot, kitLot);
    });
}

void frmWorklistEntry::cmbAdjustorLevel_DropDown()
{
    Reported("cmbAdjustorLevel_DropDown", [this] {
        cmbAdjustorLevel.Clear();
        if (cmbAdjustorKitLot.ListIndex() < 0)
            return;
        const qint32 lKitLot = cmbAdjustorKitLot.ItemData(cmbAdjustorKitLot.ListIndex());
        for (const AdjustorLevelChoice &level : m_objAdjWLCollab->AdjustorLevels(lKitLot)) {
            // Levels whose code has no text number are left out. Each item that is kept carries
            // its AdjustorsID as item data.
            const qint32 lText = AdjustorLevel::TextNumber(level.LevelCode);
            if (lText != 0)
                AddChoice(cmbAdjustorLevel, {level.AdjustorsID, EntryText(lText)});
        }
    });
}

void frmWorklistEntry::cmbControlName_DropDown()
{
    Reported("cmbControlName_DropDown", [this] {
        cmbControlName.Clear();
        cmbControlLot.Clear();
        cmbControlLevel.Clear();
        // Control names are added without item data. The lots are looked up by the name's text
        // instead.
        for (const QString &sName : m_objCtlWLCollab->ControlNames())
            cmbControlName.AddItem(sName);
    });
}

void frmWorklistEntry::cmbControlLot_DropDown()
{
    Reported("cmbControlLot_DropDown", [this] {
        cmbControlLot.Clear();
        cmbControlLevel.Clear();
        if (cmbControlName.ListIndex() < 0)
            return;
        for (const WorklistChoice &lot : m_objCtlWLCollab->ControlLots(cmbControlName.Text()))
            AddChoice(cmbControlLot, lot);
    });
}

void frmWorklistEntry::cmbControlLevel_DropDown()
{
    Reported("cmbControlLevel_DropDown", [this] {
        cmbControlLevel.Clear();
        if (cmbControlLot.ListIndex() < 0)
            return;
        // The lot's item data is a ControlsID, and it selects the levels.
        const qint32 lControlsID = cmbControlLot.ItemData(cmbControlLot.ListIndex());
        for (const WorklistChoice &level : m_objCtlWLCollab->ControlLevels(lControlsID))
            AddChoice(cmbControlLevel, level);
    });
}

// The adjustor lot shown is the last of the kit lot's.
void frmWorklistEntry::cmbAdjustorKitLot_Click()
{
    Reported("cmbAdjustorKitLot_Click", [this] {
        if (cmbAdjustorKitLot.ListIndex() < 0)
            return;
        const qint32 lKitLot = cmbAdjustorKitLot.ItemData(cmbAdjustorKitLot.ListIndex());
        // Each lot overwrites the caption, so the last one stays. An empty list leaves the caption
        // unchanged.
        for (const QString &sLot : m_objAdjWLCollab->AdjustorLots(lKitLot))
            lblAdjustorLotValue.setCaption(sLot);
    });
}
