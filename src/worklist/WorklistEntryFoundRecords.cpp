/*
 * Shows the entries a search found in a list panel and takes the operator to the chosen one.
 * DisplayFoundRes builds the columns for the current entry kind and walks the kind's record object
 * through ListFoundEntries. For controls and adjustors, ListFoundEntries first checks each entry
 * against m_foundCriteria through the Filter methods. Each kept entry becomes a row whose key sits
 * in a zero-width last column. While the panel is up the main container is disabled; OK with a row
 * selected, or Cancel, ends in GoToFoundRecord or a plain clear, each of which enables the
 * container again and refreshes the worklist.
 */
#include "worklist/frmWorklistEntry.h"

#include "components/QCData.h"
#include "session/ListHeaderLabels.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/FoundRecordRules.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"
#include "worklist/WorklistKinds.h"

namespace {

// Captions of the panel's lines, indexed by label in DisplayFoundRes, so there must be at least as
// many entries as panel labels (the design has three).
constexpr std::array<qint32, 3> PanelLines = {1118, 1116, 1112};
// Column 5, hidden, holds the entry's key.
constexpr qint16 KeyColumn = 4;

// A filter's answers.
constexpr qint32 FilterFailed = -1;
// A drop skips the entry's row while the walk goes on; FilterFailed instead stops ListFoundEntries
// and makes it report a failed walk.
constexpr qint32 FilterDrops = 0;
constexpr qint32 FilterKeeps = 1;

} // namespace

void frmWorklistEntry::DisplayFoundRes()
{
    PassOn(
        "DisplayFoundRes",
        [this] {
            for (qint16 i = 0; i < lblFoundResPnlLabels.Count(); ++i)
                lblFoundResPnlLabels[i].setCaption(EntryText(PanelLines[i]));
            // Columns are rebuilt for m_lEntryType before any row is added, so each row's
            // sub-items land under the kind's own headers.
            SetupFoundResLV();
            lstvFoundResults.ListItems().Clear();
            const bool bListed = ListFoundEntries();
            // The criteria serve only this one listing and are cleared whether or not the walk
            // succeeded, so the next search starts without stale filters.
            m_foundCriteria = {};
            if (!bListed) {
                // A failed walk or filter is reported as the found entry being gone, not as an
                // empty result.
                EndSearchWithMessage(EntryMessageState::FoundEntryGone);
                return;
            }
            // Zero rows after a good walk: EndSearchWithMessage without a state picks between the
            // kind's no-entries and no-match messages.
            if (lstvFoundResults.ListItems().Count() == 0) {
                bErrorFlag = true;
                EndSearchWithMessage();
                return;
            }
            // The main container stays disabled while the panel is shown; GoToFoundRecord and the
            // Cancel path enable it again.
            fraContainer.setEnabled(false);
            FitColumnsUnderLabels(lstvFoundResults, lblFoundResHeaderLabels);
            SSpnlFoundRes.setVisible(true);
            ScrollSelectLV(lstvFoundResults);
        },
        [this] { fraContainer.setEnabled(true); });
}

// One row per entry the restricted record object holds, in its order; controls and adjustors
// only when they meet the criteria kept by the screen. False when the walk failed.
bool frmWorklistEntry::ListFoundEntries()
{
    WorklistCollab &objRecords = KindCollab(m_lEntryType);
    // The moves report whether they worked and the loop ends on Eof; a false move before Eof
    // aborts the listing with false, leaving any rows added so far.
    for (bool bMoved = objRecords.MoveFirst(); !objRecords.Eof(); bMoved = objRecords.MoveNext()) {
        if (!bMoved)
            return false;
        const qint16 nCup = objRecords.SampleCupNum();
        const qint32 lKey = objRecords.PrimaryKey();
        switch (m_lEntryType) {
        case WorklistKind::Patient:
            AddFoundRow(nCup, m_objPatWLCollab->AccNum(), m_objPatWLCollab->LastName(),
                        m_objPatWLCollab->FirstName(), lKey);
            break;
        case WorklistKind::Control: {
            const qint32 lControlsID = m_objCtlWLCollab->ControlsID();
            QString sName;
            QString sLot;
            // FilterControl2 runs only after a keep and only when a test was given; e.g. with name
            // and lot matching and test criterion "GLU", the row is kept only if a linked test is
            // named glu in any case.
            qint32 lResult = FilterControl1(lControlsID, m_foundCriteria.controlName,
                                            m_foundCriteria.controlLot, sName, sLot);
            if (lResult == FilterKeeps && !m_foundCriteria.test.isEmpty())
                lResult = FilterControl2(lControlsID, m_foundCriteria.test);
            if (lResult == FilterFailed)
                return false;
            if (lResult == FilterKeeps)
                AddFoundRow(nCup, sName, sLot, QString(), lKey);
            break;
        }
        case WorklistKind::Adjustor: {
            QString sTest;
            qint16 nLot = 0;
            const qint32 lResult =
                FilterAdjustor(m_objAdjWLCollab->AdjustorsID(), m_foundCriteria.test,
                               m_foundCriteria.adjustorLot, sTest, nLot);
            if (lResult == FilterFailed)
                return false;
            if (lResult == FilterKeeps)
                AddFoundRow(nCup, sTest, QString::number(nLot), QString(), lKey);
            break;
        }
        default:
            // Every other kind, verifiers among them, lists accession, lot and level text with no
            // filtering.
            AddFoundRow(nCup, m_objVerWLCollab->AccNum(), m_objVerWLCollab->VerifierLotNum(),
                        LevelText(m_objVerWLCollab->VerifierLevel()), lKey);
            break;
        }
    }
    return true;
}

void frmWorklistEntry::AddFoundRow(qint16 nCup, const QString &s1, const QString &s2,
                                   const QString &s3, qint32 lKey)
{
    // The cup number is the item's own text, so sub-items 1 to 3 take the kind's three values.
    ListItem &row = lstvFoundResults.ListItems().Add(QString::number(nCup));
    row.setSubItems(1, s1);
    row.setSubItems(2, s2);
    row.setSubItems(3, s3);
    row.setSubItems(KeyColumn, QString::number(lKey));
}

void frmWorklistEntry::EndSearchWithMessage(std::optional<qint32> lState)
{
    Refresh_Worklist();
    m_bRecordDisplayed = false;
    Clear_Info();
    // Re-read, the kind's record object tells a worklist without entries of the kind from a
    // search that matched none of them.
    const WorklistKindInfo *kind = KindInfo(m_lEntryType);
    // With neither an explicit state nor info for the kind there is no message to pick, so the
    // screen is only refreshed and cleared.
    if (!lState && !kind)
        return;
    m_lMsgState = lState ? *lState : (No_Records() ? kind->lNoEntriesState : kind->lNoMatchState);
    DisplayMessageForm(QString());
}

void frmWorklistEntry::SetupFoundResLV()
{
    PassOn("SetupFoundResLV", [this] {
        const FoundLayout &layout = FoundLayoutOf(m_lEntryType);
        for (qint16 i = 0; i < lblFoundResHeaderLabels.Count(); ++i) {
            Label &header = lblFoundResHeaderLabels[i];
            const FoundHeader &spec = layout.headers[i];
            // A header text number of zero marks a column the kind does not use: it gets no
            // caption, left 0 and stays hidden.
            const bool bUsed = spec.lText != 0;
            header.setCaption(bUsed ? EntryText(spec.lText) : QString());
            header.setWidth(spec.dWidth);
            if (!bUsed) {
                header.setLeft(0);
            } else if (i > 0) {
                const Label &previous = lblFoundResHeaderLabels[i - 1];
                header.setLeft(previous.Left() + previous.Width());
            }
            header.setVisible(bUsed);
        }
        ColumnHeaderCollection &columns = lstvFoundResults.ColumnHeaders();
        columns.Clear();
        // One list column per header label, at the label's width, keeps the columns under the
        // labels; the first is left-aligned, the rest centred.
        for (qint16 i = 0; i < lblFoundResHeaderLabels.Count(); ++i)
            columns.Add(QString(), lblFoundResHeaderLabels[i].Width(),
                        i == 0 ? lvwColumnLeft : lvwColumnCenter);
        // This zero-width column follows the design's four header labels, so it sits at KeyColumn
        // and holds the key out of sight.
        columns.Add(QString(), 0, lvwColumnLeft);
        // The layout's chosen column loses dNarrowBy of width, taken once all columns exist.
        ColumnHeader &narrowed = columns.Item(layout.nNarrowedColumn);
        narrowed.setWidth(narrowed.Width() - layout.dNarrowBy);
    });
}

qint32 frmWorklistEntry::FilterControl1(qint32 lControlsID, const QString &sName,
                                        const QString &sLot, QString &sControlName,
                                        QString &sControlLot)
{
    return PassOn("FilterControl1", [&] {
        // If Open or Find fails, the result is FilterFailed and the name and lot outputs are left
        // untouched.
        if (!m_objCtlData->Open() || !m_objCtlData->Find(lControlsID))
            return FilterFailed;
        sControlName = m_objCtlData->ControlName();
        sControlLot = m_objCtlData->ControlLot();
        // The outputs are filled even for a dropped entry; both criteria must match for a keep.
        return CriterionMatches(sName, sControlName) && CriterionMatches(sLot, sControlLot)
                   ? FilterKeeps
                   : FilterDrops;
    });
}

// Whether the control lot is used for the test: one of the tests linked to it has that code.
qint32 frmWorklistEntry::FilterControl2(qint32 lControlsID, const QString &sTest)
{
    return PassOn("FilterControl2", [&] {
        QCDETestsControlsCollab &objLinks = *m_objTestsControls;
        if (!objLinks.Fetch(lControlsID))
            return FilterFailed;
        // A control lot with no linked tests can never match a test, so it is dropped rather than
        // failed.
        if (objLinks.Bof() && objLinks.Eof())
            return FilterDrops;
        for (bool bMoved = objLinks.MoveFirst(); !objLinks.Eof(); bMoved = objLinks.MoveNext()) {
            // A failed move or test fetch anywhere in the walk fails the whole filter, even if a
            // later link would have matched.
            if (!bMoved || !m_objTests->Fetch(objLinks.TestID()) || !m_objTests->MoveFirst())
                return FilterFailed;
            // The comparison ignores case; the first matching link keeps the entry.
            if (sTest.toUpper() == m_objTests->TestName().toUpper())
                return FilterKeeps;
        }
        return FilterDrops;
    });
}

qint32 frmWorklistEntry::FilterAdjustor(qint32 lAdjustorsID, const QString &sTest, qint16 nLot,
                                        QString &sTestName, qint16 &nAdjustorLot)
{
    return PassOn("FilterAdjustor", [&] {
        if (!m_objAdjData->Open() || !m_objAdjData->Find(lAdjustorsID))
            return FilterFailed;
        sTestName = m_objAdjData->TestName();
        nAdjustorLot = m_objAdjData->AdjustorLot();
        // A lot criterion of 0 accepts any lot; e.g. criterion 3 against adjustor lot 5 drops the
        // entry.
        const bool bLotMatches = nLot == 0 || nLot == nAdjustorLot;
        return CriterionMatches(sTest, sTestName) && bLotMatches ? FilterKeeps : FilterDrops;
    });
}

void frmWorklistEntry::GoToFoundRecord(qint32 lKey)
{
    PassOn(
        "GoToFoundRecord",
        [this, lKey] {
            SSpnlFoundRes.setVisible(false);
            fraContainer.setEnabled(true);
            // The saved key is consumed here, whichever way the jump goes.
            m_lKeyBeforeSearch = 0;
            Refresh_Worklist();
            // The worklist is refreshed first, so the key is sought in current data. Key 0, or a
            // key GoToRec no longer finds, ends in the found-entry-gone message.
            if (lKey != 0 && KindCollab(m_lEntryType).GoToRec(lKey)) {
                m_bRecordDisplayed = true;
                Display_Record();
                return;
            }
            m_bRecordDisplayed = false;
            Clear_Info();
            m_lMsgState = EntryMessageState::FoundEntryGone;
            DisplayMessageForm(QString());
        },
        [this] { fraContainer.setEnabled(true); });
}

void frmWorklistEntry::SScmdFoundResOK_Click()
{
    Reported(
        "SScmdFoundResOK_Click",
        [this] {
            // Without a selected row the click does nothing and the panel stays open.
            if (const ListItem *row = lstvFoundResults.SelectedItem())
                GoToFoundRecord(EntryNumber(row->SubItems(KeyColumn)));
        },
        [this] { fraContainer.setEnabled(true); });
}

void frmWorklistEntry::SScmdFoundResCancel_Click()
{
    Reported(
        "SScmdFoundResCancel_Click",
        [this] {
            // A record shown before the search is shown again through its saved key; otherwise the
            // panel closes onto a cleared screen.
            if (m_bRecordDisplayed) {
                GoToFoundRecord(m_lKeyBeforeSearch);
                return;
            }
            SSpnlFoundRes.setVisible(false);
            fraContainer.setEnabled(true);
            m_lKeyBeforeSearch = 0;
            Refresh_Worklist();
            Clear_Info();
        },
        [this] { fraContainer.setEnabled(true); });
}
