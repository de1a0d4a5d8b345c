/*
 * Runs the browse cascade of the control entry screen. Choosing a control name refills the lot
 * list from the active lots. Choosing a lot fills the identification boxes and the test list.
 * Choosing a test sets its units and fills the level list. Choosing a level shows its targets.
 * Each handler clears what lies below it, walks a collaborator with MoveFirst, Eof and MoveNext,
 * then chooses index 0 of the list it filled. The lot and test lists carry a row id in each item's
 * data, which ChosenLotID and ChosenLinkID read back.
 */
#include "qc/frmControlEntry.h"

#include "components/QCData.h"
#include "qc/ControlCascadeSteps.h"
#include "qc/ControlEntryTrail.h"
#include "qc/QCFieldRules.h"
#include "rules/ReportingUnit.h"

// The choice of a control name, one of its active lots, one of the lot's tests and one of the
// test's levels: each choice fills the next list and chooses its first entry.

namespace {

// Text that ClearLevelData puts back into the multiplier box each time the level data is cleared.
constexpr QLatin1String DefaultSDMultiplier{"2"};

// A number text as the standard conversion of a double writes it (15 significant digits).
QString PlainNumber(double dValue)
{
    // The 'g' form drops trailing zeros, so 2.0 gives "2" and 2.5 gives "2.5"; LoadLevelData
    // passes this text through FormatNumber.
    return QString::number(dValue, 'g', 15);
}

} // namespace

qint32 frmControlEntry::ChosenLotID() const
{
    // An unchosen list reports -1 and yields id 0; otherwise this is the ControlID that
    // cboControlName_Click stored in the item's data.
    return cboControlLot.ListIndex() < 0 ? 0 : cboControlLot.ItemData(cboControlLot.ListIndex());
}

qint32 frmControlEntry::ChosenLinkID() const
{
    // The item data is the TestsControlsID set in cboControlLot_Click, so this is the link row of
    // lot and test, not the test id; it is 0 when no test is chosen.
    return cboControlTest.ListIndex() < 0 ? 0 : cboControlTest.ItemData(cboControlTest.ListIndex());
}

void frmControlEntry::cboControlName_Click()
{
    Reported(*this, "cboControlName_Click", [this] {
        // Clearing all three lists first means a name with no active lots leaves them empty
        // instead of showing the previous name's entries.
        ClearSelectionLists();
        m_objControlsCollab->FetchActiveLots(cboControlName.Text());
        for (m_objControlsCollab->MoveFirst(); !m_objControlsCollab->Eof();
             m_objControlsCollab->MoveNext()) {
            cboControlLot.AddItem(m_objControlsCollab->LotNum());
            // NewIndex is read right after AddItem because the list is sorted (see
            // LayOutControls), so the new item need not be the last one.
            cboControlLot.setItemData(cboControlLot.NewIndex(), m_objControlsCollab->ControlID());
        }
        if (cboControlLot.ListCount() > 0)
            cboControlLot.setListIndex(0);
    });
}

void frmControlEntry::cboControlLot_Click()
{
    Reported(*this, "cboControlLot_Click", [this] {
        const qint32 lLotID = ChosenLotID();
        // FetchLot positions the controls collaborator on this lot, which LoadControlInfo then
        // reads.
        m_objControlsCollab->FetchLot(lLotID);
        LoadControlInfo();
        cboControlTest.Clear();
        m_objTestsControlsCollab->Fetch(lLotID);
        // A link whose test is gone is passed over: the lot's other tests stay reachable.
        for (m_objTestsControlsCollab->MoveFirst(); !m_objTestsControlsCollab->Eof();
             m_objTestsControlsCollab->MoveNext()) {
            // The tests collaborator is refetched for every link, so after the loop it holds the
            // last fetched test rather than the chosen one.
            m_objTestsCollab->Fetch(m_objTestsControlsCollab->TestID());
            if (m_objTestsCollab->Eof())
                continue;
            cboControlTest.AddItem(m_objTestsCollab->TestName());
            cboControlTest.setItemData(cboControlTest.NewIndex(),
                                       m_objTestsControlsCollab->TestsControlsID());
        }
        if (cboControlTest.ListCount() > 0)
            cboControlTest.setListIndex(0);
    });
}

void frmControlEntry::LoadControlInfo()
{
    PassOn("LoadControlInfo", [this] {
        // With no lot row, the identification boxes keep whatever they held.
        if (m_objControlsCollab->Eof())
            return;
        txtIDName.setText(m_objControlsCollab->ControlName());
        txtIDSource.setText(m_objControlsCollab->Source());
        txtIDExpiration.setText(FormatDate(m_objControlsCollab->Expiration(), 1, m_nDateFormat));
        txtIDLot.setText(m_objControlsCollab->LotNum());
    });
}

void frmControlEntry::cboControlTest_Click()
{
    Reported(*this, "cboControlTest_Click", [this] {
        if (cboControlTest.ListIndex() < 0)
            return;
        // Positions the link collaborator on the chosen link, so that TestID comes from that row.
        m_objTestsControlsCollab->FetchLink(ChosenLinkID());
        txtIDTest.setText(cboControlTest.Text());
        // The test id is kept as text in the tag; SSpnlControlTests_Click fills the same tag, and
        // Validate reads it back as an int to find the rule scheme.
        txtIDTest.setTag(QString::number(m_objTestsControlsCollab->TestID()));
        m_objTestsCollab->Fetch(txtIDTest.Tag().toInt());
        // If the test row is gone, the units caption and the QC box keep their earlier state.
        if (!m_objTestsCollab->Eof()) {
            lblUnitsValue.setCaption(m_objTestsCollab->Units());
            chkQC.setVisible(m_objTestsCollab->QCAllowed());
        }
        // Clearing before the list loads means a test with no levels shows the default multiplier
        // and an unchecked QC box.
        ClearLevelData();
        LoadLevelList();
        if (lstLevel.ListCount() > 0)
            lstLevel.setListIndex(0);
    });
}

void frmControlEntry::LoadLevelList()
{
    PassOn("LoadLevelList", [this] {
        lstLevel.Clear();
        // Levels are fetched per link row, so the same level number under another lot or test is
        // not listed.
        m_objLevelsCollab->FetchOfLink(ChosenLinkID());
        for (m_objLevelsCollab->MoveFirst(); !m_objLevelsCollab->Eof();
             m_objLevelsCollab->MoveNext())
            lstLevel.AddItem(LevelEntry(m_objLevelsCollab->LevelNum()));
    });
}

void frmControlEntry::LoadLevelData()
{
    PassOn("LoadLevelData", [this] {
        const std::pair<ShownTargets::Target, double> values[] = {
            {ShownTargets::Mean, m_objLevelsCollab->Mean()},
            {ShownTargets::SD, m_objLevelsCollab->SD()},
            {ShownTargets::LowLimit, m_objLevelsCollab->LowLimit()},
            {ShownTargets::HighLimit, m_objLevelsCollab->HighLimit()},
        };
        const ShownUnit unit = TestUnit();
        // A value that ShownValueText cannot express leaves its box empty. ShowTarget also
        // receives the stored double.
        for (const auto &[target, dStored] : values)
            ShowTarget(target, ShownValueText(dStored, unit, m_nNumberFormat).value_or(QString()),
                       dStored);
        // The multiplier has no unit: it shows every digit it holds.
        txtSDMultiplier.setText(WithoutGroupSeparators(
            FormatNumber(PlainNumber(m_objLevelsCollab->SDMultiplier()), 1, m_nNumberFormat),
            m_nNumberFormat));
        chkQC.setValue(m_objLevelsCollab->UseForQC() ? vbChecked : vbUnchecked);
    });
}

void frmControlEntry::lstLevel_Click()
{
    Reported(*this, "lstLevel_Click", [this] {
        // The step chooses from three inputs: the edit mode, whether a test is chosen and whether
        // a level is chosen. It can open the level picker instead of showing data.
        switch (ControlCascadeSteps::LevelClickOf(
            m_action.editMode, cboControlTest.ListIndex() >= 0, lstLevel.ListIndex() >= 0)) {
        case ControlCascadeSteps::LevelClick::OpenLevelPicker:
            LevelSelectSetup();
            return;
        case ControlCascadeSteps::LevelClick::Nothing:
            return;
        case ControlCascadeSteps::LevelClick::ShowLevel:
            break;
        }
        // The collaborator is refetched and walked to the row whose number matches the entry; if
        // none matches, the boxes keep their previous values.
        const qint32 lLevel = LevelOfEntry(lstLevel.Text());
        m_objLevelsCollab->FetchOfLink(ChosenLinkID());
        while (!m_objLevelsCollab->Eof() && m_objLevelsCollab->LevelNum() != lLevel)
            m_objLevelsCollab->MoveNext();
        if (!m_objLevelsCollab->Eof())
            LoadLevelData();
    });
}

void frmControlEntry::ClearLevelData()
{
    for (TextBox *box : {&txtMean, &txtSD, &txtLowLimit, &txtHighLimit})
        box->setText(QString());
    // Forgets the values kept behind the shown texts, so a later limit calculation reads only what
    // the boxes hold.
    m_shownTargets.Clear();
    txtSDMultiplier.setText(DefaultSDMultiplier);
    chkQC.setValue(vbUnchecked);
}

void frmControlEntry::ClearControlInfo()
{
    for (TextBox *box : {&txtIDName, &txtIDSource, &txtIDLot, &txtIDExpiration})
        box->setText(QString());
}

void frmControlEntry::ClearTestInfo()
{
    txtIDTest.setText(QString());
    // The edit level list is cleared together with the test, since its single entry belongs to the
    // test being entered.
    lstEditLevel.Clear();
    lblUnitsValue.setCaption(QString());
}

void frmControlEntry::ClearSelectionLists()
{
    // The level data boxes are left alone; cboControlTest_Click clears them when a new test is
    // chosen.
    cboControlLot.Clear();
    cboControlTest.Clear();
    lstLevel.Clear();
}
