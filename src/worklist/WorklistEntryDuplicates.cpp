/*
 * Checks for entries already on a sample cup and lets the user pick one. DisplayDSCR_I runs when a
 * cup box is left and looks at all four kinds; DisplayDSCR_II runs when a new patient is saved and
 * looks at patients only. Both fill m_dupCupLook with the scenario and the rows found, and show
 * the panel through ShowDSCRPanel, which disables fraContainer. SScmdDSCROK_Click then sends the
 * OK to the handler of the stored scenario, which asks DupCupSteps::OnOK for the outcome. Each
 * undo enables fraContainer again, so a failure does not leave the screen locked.
 */
#include "worklist/frmWorklistEntry.h"

#include "session/ListHeaderLabels.h"
#include "worklist/DupCupSteps.h"
#include "worklist/EntryFieldRules.h"
#include "worklist/EntryFocus.h"
#include "worklist/EntryMessageTable.h"
#include "worklist/WorklistEntryText.h"
#include "worklist/WorklistEntryTrail.h"
#include "worklist/WorklistKinds.h"

#include <QLocale>

namespace {

// Panel lines of the two checks: a cup box left, a new patient saved.
constexpr std::array<qint32, 4> LeftCupLines = {622, 623, 327, 0};
// A zero line is left blank on the panel, so LeftCupLines fills three lines and SavedPatientLines
// four.
constexpr std::array<qint32, 4> SavedPatientLines = {615, 625, 377, 327};

// Accession text of control and adjustor rows, which show the catalogue's name in place of an
// accession.
constexpr qint32 ControlOrAdjustorAccession = 5;
// Accession text of the row that stands for the entry being made.
constexpr qint32 NewEntryAccession = 37;
// Taken off the width of the last header label, the time column: a label 1500 wide gives a column
// 1175 wide.
constexpr double TimeColumnNarrowing = 325;

// The list's columns: the four shown, then the kind and the key.
constexpr qint16 KindColumn = 4;
// The kind and key columns are added with width 0 in SetupDSCRLV, so they hold data without
// showing.
constexpr qint16 KeyColumn = 5;

qint16 CupOfText(const QString &sCupText)
{
    // The number is narrowed to qint16 to match the cup numbers of the records.
    return static_cast<qint16>(EntryNumber(sCupText));
}

} // namespace

void frmWorklistEntry::DisplayDSCR_I(const QString &sCupText)
{
    PassOn(
        "DisplayDSCR_I",
        [this, &sCupText] {
            // Set before any early return, so a later OK goes to the handler of this scenario.
            m_dupCupLook.scenario = DupCupSteps::Scenario::CupLeft;
            const qint16 nCup = CupOfText(sCupText);
            lstvDupSampleCupRecs.ListItems().Clear();
            // DupCupSteps decides whether leaving this cup calls for a look at all; the record
            // object then says whether the cup is in use.
            if (!DupCupSteps::CupLeaveLooks(nCup, m_bRecordDisplayed) ||
                !m_objPatWLCollab->SampleCupInUse(nCup))
                return;
            m_dupCupLook.rows.clear();
            for (const qint32 lKind : {WorklistKind::Patient, WorklistKind::Adjustor,
                                       WorklistKind::Control, WorklistKind::Verifier})
                CollectDSCR(lKind, nCup);
            // check holds how many existing entries were found on the cup.
            m_dupCupLook.check = static_cast<qint16>(m_dupCupLook.rows.size());
            if (m_dupCupLook.rows.isEmpty())
                return;
            ShowDSCRPanel(LeftCupLines, false);
        },
        [this] { fraContainer.setEnabled(true); });
}

bool frmWorklistEntry::DisplayDSCR_II(const QString &sCupText)
{
    return PassOn(
        "DisplayDSCR_II",
        [this, &sCupText] {
            m_dupCupLook.scenario = DupCupSteps::Scenario::PatientSaved;
            const qint16 nCup = CupOfText(sCupText);
            lstvDupSampleCupRecs.ListItems().Clear();
            // Returns true while no panel is shown, and false once it is: cup 0, a cup not in use
            // and a cup with no patient rows all give true.
            if (nCup == 0 || !m_objPatWLCollab->SampleCupInUse(nCup))
                return true;
            m_dupCupLook.rows.clear();
            CollectDSCR(WorklistKind::Patient, nCup);
            if (m_dupCupLook.rows.isEmpty())
                return true;
            ShowDSCRPanel(SavedPatientLines, true);
            return false;
        },
        [this] { fraContainer.setEnabled(true); });
}

// The rows newest first by the time they were made, then the row of the entry being made,
// which the list selects.
void frmWorklistEntry::ShowDSCRPanel(const std::array<qint32, 4> &lineTexts, bool bPatientsOnly)
{
    fraContainer.setEnabled(false);
    SetupDSCRLV();
    // lineTexts has four entries, so lblDSCRPnlLabels must hold at most four labels.
    for (qint16 i = 0; i < lblDSCRPnlLabels.Count(); ++i)
        lblDSCRPnlLabels[i].setCaption(lineTexts[i] == 0 ? QString() : EntryText(lineTexts[i]));
    SSpnlDupSampleCupRecs.setVisible(true);

    // With bPatientsOnly every row shows the patient kind's text; a kind KindInfo does not know
    // shows empty text.
    const auto kindText = [bPatientsOnly](qint32 lKind) {
        const WorklistKindInfo *kind = KindInfo(bPatientsOnly ? WorklistKind::Patient : lKind);
        return kind ? EntryText(kind->lDupListText) : QString();
    };
    SortNewestFirst(m_dupCupLook.rows);
    ListItemCollection &rows = lstvDupSampleCupRecs.ListItems();
    for (const DupSampleCupRec &rec : m_dupCupLook.rows) {
        ListItem &row = rows.Add(kindText(rec.EntryType));
        row.setSubItems(1, rec.AccNum);
        row.setSubItems(2, rec.Name);
        // The creation time is shown in the system locale's short format.
        row.setSubItems(3, QLocale::system().toString(rec.TimeCreated, QLocale::ShortFormat));
        row.setSubItems(KindColumn, QString::number(rec.EntryType));
        row.setSubItems(KeyColumn, QString::number(rec.PrimaryKey));
    }
    // Added last, the new entry's row is the one ScrollSelectLV selects; its key "0" tells it
    // apart from existing entries.
    ListItem &newRow = rows.Add(kindText(m_lEntryType));
    newRow.setSubItems(1, EntryText(NewEntryAccession));
    newRow.setSubItems(KindColumn, QString::number(m_lEntryType));
    newRow.setSubItems(KeyColumn, QStringLiteral("0"));
    FitColumnsUnderLabels(lstvDupSampleCupRecs, lblDSCRHeaderLabels);
    ScrollSelectLV(lstvDupSampleCupRecs);
}

// Every entry of the kind on the cup, with the accession and name the list shows: a patient's
// and a verifier's own, the catalogue's name of a control or an adjustor.
void frmWorklistEntry::CollectDSCR(qint32 lKind, qint16 nCup)
{
    PassOn("CollectDSCR", [this, lKind, nCup] {
        // Evaluated once for each matching record; an adjustor or a control opens its data object
        // and finds its catalogue entry each time.
        const auto columns = [this, lKind]() -> std::pair<QString, QString> {
            switch (lKind) {
            case WorklistKind::Patient:
                return {
                    m_objPatWLCollab->AccNum(),
                    PatientNameColumn(m_objPatWLCollab->LastName(), m_objPatWLCollab->FirstName())};
            case WorklistKind::Adjustor:
                m_objAdjData->Open();
                m_objAdjData->Find(m_objAdjWLCollab->AdjustorsID());
                return {EntryText(ControlOrAdjustorAccession), m_objAdjData->TestName()};
            case WorklistKind::Control:
                m_objCtlData->Open();
                m_objCtlData->Find(m_objCtlWLCollab->ControlsID());
                return {EntryText(ControlOrAdjustorAccession), m_objCtlData->ControlName()};
            default:
                return {m_objVerWLCollab->AccNum(),
                        VerifierNameColumn(m_objVerWLCollab->VerifierLotNum(),
                                           m_objVerWLCollab->VerifierLevel())};
            }
        };
        WorklistCollab &objRecords = KindCollab(lKind);
        // A record set that is both at Bof and at Eof is empty and is left unmoved.
        if (objRecords.Bof() && objRecords.Eof())
            return;
        for (objRecords.MoveFirst(); !objRecords.Eof(); objRecords.MoveNext()) {
            if (objRecords.SampleCupNum() != nCup)
                continue;
            const auto [sAccNum, sName] = columns();
            // Fields in order: key, cup, creation time, accession, name, kind.
            m_dupCupLook.rows.append(
                {objRecords.PrimaryKey(), nCup, objRecords.TimeCreated(), sAccNum, sName, lKind});
        }
        // The record set ends back on its first record.
        objRecords.MoveFirst();
    });
}

void frmWorklistEntry::SetupDSCRLV()
{
    PassOn("SetupDSCRLV", [this] {
        ColumnHeaderCollection &columns = lstvDupSampleCupRecs.ColumnHeaders();
        columns.Clear();
        for (qint16 i = 0; i < lblDSCRHeaderLabels.Count(); ++i) {
            const Label &header = lblDSCRHeaderLabels[i];
            // The last label's column is the time column, the one that is narrowed.
            const bool bTimeColumn = i == lblDSCRHeaderLabels.UBound();
            columns.Add(header.Caption(), header.Width() - (bTimeColumn ? TimeColumnNarrowing : 0));
        }
        // Two hidden columns after the four shown: the kind, then the key.
        columns.Add(QString(), 0);
        columns.Add(QString(), 0);
    });
}

void frmWorklistEntry::ScrollSelectLV(ListView &lstv)
{
    PassOn("ScrollSelectLV", [&lstv] {
        ListItemCollection &rows = lstv.ListItems();
        // A disabled or empty list is left as it is.
        if (!lstv.Enabled() || rows.Count() == 0)
            return;
        // Items count from 1, so Item(Count()) is the last row.
        ListItem &last = rows.Item(rows.Count());
        last.EnsureVisible();
        last.setSelected(true);
        lstv.SetFocus();
    });
}

void frmWorklistEntry::SScmdDSCROK_Click()
{
    Reported("SScmdDSCROK_Click", [this] {
        // Any other scenario makes OK do nothing.
        if (m_dupCupLook.scenario == DupCupSteps::Scenario::CupLeft)
            DSCROK_ScenarioI();
        else if (m_dupCupLook.scenario == DupCupSteps::Scenario::PatientSaved)
            DSCROK_ScenarioII();
    });
}

// Cup box left: the new entry stays as typed, or the chosen existing entry is opened in its
// place.
void frmWorklistEntry::DSCROK_ScenarioI()
{
    PassOn(
        "DSCROK_ScenarioI",
        [this] {
            const ListItem *row = lstvDupSampleCupRecs.SelectedItem();
            // No selection gives key 0, the same key as the new entry's row.
            const qint32 lKey = row ? EntryNumber(row->SubItems(KeyColumn)) : 0;
            const DupCupSteps::Outcome outcome =
                DupCupSteps::OnOK(DupCupSteps::Scenario::CupLeft, row != nullptr, lKey);
            if (outcome == DupCupSteps::Outcome::Nothing)
                return;
            const qint32 lKind = EntryNumber(row->SubItems(KindColumn));
            SSpnlDupSampleCupRecs.setVisible(false);
            fraContainer.setEnabled(true);
            if (outcome == DupCupSteps::Outcome::KeepNew) {
                FocusBox(EntryFocus::AfterNewEntryKept(m_lEntryType));
                return;
            }
            // The screen switches to the chosen entry's kind and sets that kind's option button
            // before the record is shown.
            m_lEntryType = lKind;
            SScmdChoice[KindIndex(lKind)].setValue(true);
            // When the chosen entry can no longer be found, the screen is cleared and the message
            // state DupEntryGone is shown.
            if (KindCollab(lKind).GoToRec(lKey)) {
                Display_Record();
                m_bRecordDisplayed = true;
                return;
            }
            Clear_Info();
            m_bRecordDisplayed = false;
            m_lMsgState = EntryMessageState::DupEntryGone;
            DisplayMessageForm(QString());
        },
        [this] { fraContainer.setEnabled(true); });
}

// A new patient saved: it is added beside the entries on its cup, or the chosen existing entry
// takes the data typed.
void frmWorklistEntry::DSCROK_ScenarioII()
{
    PassOn(
        "DSCROK_ScenarioII",
        [this] {
            const ListItem *row = lstvDupSampleCupRecs.SelectedItem();
            const qint32 lKey = row ? EntryNumber(row->SubItems(KeyColumn)) : 0;
            const DupCupSteps::Outcome outcome =
                DupCupSteps::OnOK(DupCupSteps::Scenario::PatientSaved, row != nullptr, lKey);
            if (outcome == DupCupSteps::Outcome::Nothing)
                return;
            SSpnlDupSampleCupRecs.setVisible(false);
            fraContainer.setEnabled(true);
            // Whichever outcome is chosen, the save runs at the end unless the chosen entry is
            // gone.
            if (outcome == DupCupSteps::Outcome::EditChosen) {
                if (!m_objPatWLCollab->GoToRec(lKey)) {
                    Clear_Info();
                    m_dupCupLook.check = -1;
                    m_bRecordDisplayed = false;
                    m_lMsgState = EntryMessageState::DupEntryGone;
                    DisplayMessageForm(QString());
                    return;
                }
                // The save edits exactly the entry chosen.
                m_bRecordDisplayed = true;
                // Holding the chosen key makes the save edit exactly that entry.
                m_lDisplayedKey = lKey;
            } else {
                // Adding the new patient beside the others: check is set to -1 and the save runs
                // with no record displayed.
                m_dupCupLook.check = -1;
                m_bRecordDisplayed = false;
            }
            SScmdSave_Click();
        },
        [this] { fraContainer.setEnabled(true); });
}
