#include "worklist/frmWorklistDisplay.h"

#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "components/WorklistListing.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Colors.h"
#include "session/HeldForm.h"
#include "session/ListStep.h"
#include "session/ScreenHelpers.h"
#include "session/SortPanels.h"
#include "worklist/StartingCup.h"
#include "worklist/WorklistDisplayRows.h"
#include "worklist/WorklistDisplayTrail.h"
#include "worklist/WorklistEntryHandOff.h"

namespace {

constexpr qint32 PendingLISTestsText = 312;

} // namespace

// The list takes the rows whole and writes a row's texts when it shows it. A failure in the
// middle of a rebuild leaves the rows added so far.
void frmWorklistDisplay::Refresh_Worklist()
{
    DisplayPassOn("Refresh_Worklist", [this] {
        // The starting-cup panel numbers from the row chosen when it opened, which a list read
        // anew no longer holds chosen.
        if (SSpnlCupNumber.Visible())
            Close_Panel();
        ListItemCollection &rows = mlstDisplay.ListItems();
        ReadRows();
        if (rows.Count() == 0)
            return;
        rows.Item(1).setSelected(true);
        if (FraContainer.Enabled()) {
            // Behind a message box the screen is disabled and cannot take the focus.
            if (Enabled())
                mlstDisplay.SetFocus();
            mlstDisplay_Click();
        }
    });
}

// The instrument changed entries while the list shows: the rows of those entries are read anew
// (every row when the news does not say which, the list was changed here since it was read or it
// has taken many such readings), the row the operator chose stays chosen (the first row of its
// entry once the entry shows its tests), none once its entry has left the worklist, and the focus
// stays where it is.
void frmWorklistDisplay::ShowStatusesAnew(const QList<qint32> &entries)
{
    DisplayPassOn("ShowStatusesAnew", [&] {
        const ListItem *chosen = SelectedRow();
        const qint32 lChosenKey = chosen ? chosen->Tag().toInt() : 0;
        const QString sChosenTest = chosen ? chosen->SubItems(TestColumn) : QString();
        const std::shared_ptr<WorklistDisplayRows> listed =
            entries.isEmpty() || !m_shownRows || !m_shownRows->takesEntriesRead()
                ? ReadRows()
                : ReadEntriesAnew(entries);
        if (const std::optional<qint32> row =
                lChosenKey != 0 ? listed->rowOf(lChosenKey, sChosenTest) : std::nullopt) {
            ListItem &item = mlstDisplay.ListItems().ItemOfRows(*row);
            item.setSelected(true);
            item.EnsureVisible();
        }
        mlstDisplay_Click();
    });
}

// The rows of the other entries stay as they were read.
std::shared_ptr<WorklistDisplayRows>
frmWorklistDisplay::ReadEntriesAnew(const QList<qint32> &entries)
{
    return DisplayPassOn("ReadEntriesAnew", [&] {
        if (!m_objListing)
            m_objListing = New<WorklistListing>();
        std::shared_ptr<WorklistDisplayRows> listed =
            m_shownRows->withEntriesRead(m_objListing->ReadEntries(entries), entries);
        mlstDisplay.ListItems().SetRows(listed);
        m_shownRows = listed;
        return listed;
    });
}

std::shared_ptr<WorklistDisplayRows> frmWorklistDisplay::ReadRows()
{
    return DisplayPassOn("ReadRows", [this] {
        ListItemCollection &rows = mlstDisplay.ListItems();
        rows.Clear();
        m_shownRows.reset();
        if (!m_objListing)
            m_objListing = New<WorklistListing>();
        const auto listed =
            std::make_shared<WorklistDisplayRows>(m_objListing->ReadListing(), m_bExtendedView,
                                                  SessionFormatter(), m_lDateFormat, m_lTimeFormat);
        // The record objects are shared with the entry screen: each is left re-read and on its
        // first entry, as after walking it. A re-read object stands on its first entry and reads
        // its keys when it is next used, so the list does not wait for them.
        for (qint32 lKind = WorklistKind::Patient; lKind <= WorklistKind::Verifier; ++lKind)
            KindCollab(lKind).Fetch();
        try {
            const auto &entries = listed->listing().entries;
            for (qint32 entry = 0; entry < qint32(entries.size()); ++entry) {
                const WorklistListingBlock::Entry &listedEntry = entries[size_t(entry)];
                if (listedEntry.sampleStatus == 0) {
                    Add_ListItem(*listed, entry, -1);
                    continue;
                }
                for (qint32 test = 0; test < listedEntry.tests; ++test)
                    Add_ListItem(*listed, entry, test);
            }
        } catch (...) {
            rows.SetRows(listed);
            throw;
        }
        rows.SetRows(listed);
        m_shownRows = listed;
        return listed;
    });
}

void frmWorklistDisplay::Add_ListItem(WorklistDisplayRows &rows, qint32 lEntry, qint32 lTest)
{
    DisplayPassOn("Add_ListItem", [&] { rows.append(lEntry, lTest); });
}

bool frmWorklistDisplay::Locate_Record(qint32 lKey, qint32 lKind)
{
    return DisplayPassOn("Locate_Record", [&] {
        if (lKind < WorklistKind::Patient || lKind > WorklistKind::Verifier)
            return false;
        WorklistCollab &collab = KindCollab(lKind);
        collab.Fetch();
        return collab.GoToRec(lKey);
    });
}

void frmWorklistDisplay::Display_Message(const QString &sMessage, qint32 nButtons, qint32 nIcon,
                                         bool bModal, qint32 lTimerInterval,
                                         qint32 nDefault_Response)
{
    DisplayPassOn("Display_Message", [&] {
        EnableForms(false);
        try {
            auto *box = new frmMessage;
            HoldForm(m_frmMsgForm, box, this);
            connect(box, &frmMessage::ButtonPressed, this,
                    &frmWorklistDisplay::m_frmMsgForm_ButtonPressed);
            box->Display(sMessage, nButtons, nIcon, QString(), bModal, lTimerInterval,
                         nDefault_Response);
        } catch (const ComError &) {
            // No answer will come to enable the forms again.
            EnableForms(true);
            throw;
        }
    });
}

void frmWorklistDisplay::ShowNotice(qint32 lText, qint32 nIcon)
{
    m_question = Question::None;
    Display_Message(DialogText(lText), MsgButtons::OK, nIcon, false, 0, MsgAnswer::OK);
}

// The forms are enabled first: a save run again after a Yes shows its own message, which must
// keep them disabled.
void frmWorklistDisplay::m_frmMsgForm_ButtonPressed(qint32 &nButton)
{
    m_bSkipRefresh = true;
    EnableForms(true);
    if (m_question == Question::OverwriteFile) {
        m_bOverwriteFile = nButton == MsgAnswer::Yes;
        if (m_bOverwriteFile)
            SScmdOpenSave_Click();
        else
            m_sConfirmedPath.clear();
    }
}

QString frmWorklistDisplay::GetLISTests(const QString &sAccession, qint32 lKind)
{
    return DisplayPassOn("GetLISTests", [&] {
        LISTests &orders = EntryScreen().Records().lisOrders;
        orders.FetchOrders(sAccession, lKind);
        if (orders.Eof() && orders.Bof())
            return QString();
        QStringList tests;
        orders.MoveFirst();
        while (!orders.Eof()) {
            tests.append(orders.TestName());
            orders.MoveNext();
        }
        return DialogText(PendingLISTestsText) + QStringLiteral(": ") +
               tests.join(QLatin1Char(','));
    });
}

void frmWorklistDisplay::DisplayLISTests(const QString &sAccession, qint32 lKind)
{
    DisplayPassOn("DisplayLISTests", [&] {
        const QString sLine = GetLISTests(sAccession, lKind);
        if (sLine.isEmpty())
            return;
        lblLISTest.setCaption(sLine);
        lblLISTest.setVisible(true);
    });
}

void frmWorklistDisplay::mlstDisplay_Click()
{
    DisplayReported("mlstDisplay_Click", [this] {
        lblLISTest.setVisible(false);
        if (mlstDisplay.ListItems().Count() == 0)
            return;
        const ListItem *row = SelectedRow();
        if (const qint32 lKind = row ? OrdersKindOf(*row) : 0)
            DisplayLISTests(row->SubItems(AccessionColumn), lKind);
    });
}

// Only patients and verifiers not started, or with a test not started, can have orders waiting
// at the LIS side; a patient linked to another sample has none of its own.
qint32 frmWorklistDisplay::OrdersKindOf(const ListItem &row)
{
    const RowFacts facts = row.ItemData().value<RowFacts>();
    if (facts.kind != WorklistKind::Patient && facts.kind != WorklistKind::Verifier)
        return 0;
    if (facts.statusCode != 0 || facts.linked || row.SubItems(AccessionColumn).trimmed().isEmpty())
        return 0;
    return facts.kind;
}

ListItem *frmWorklistDisplay::SelectedRow() const
{
    return mlstDisplay.SelectedItem();
}

void frmWorklistDisplay::SScmdUp_Click()
{
    DisplayReported("SScmdUp_Click", [this] { Step(false); });
}

void frmWorklistDisplay::SScmdDown_Click()
{
    DisplayReported("SScmdDown_Click", [this] { Step(true); });
}

void frmWorklistDisplay::Step(bool bDown)
{
    if (StepSelection(mlstDisplay, bDown))
        mlstDisplay_Click();
    mlstDisplay.SetFocus();
}

void frmWorklistDisplay::SSpnlSortChoice_Click(qint16 Index)
{
    DisplayReported("SSpnlSortChoice_Click", [this, Index] {
        SortPanels::MarkChosen(SSpnlSortChoice, imgSort, imgListMain, Index);
        imgSort_Click(Index);
        mlstDisplay.SetFocus();
    });
}

void frmWorklistDisplay::imgSort_Click(qint16 Index)
{
    DisplayReported("imgSort_Click", [this, Index] {
        SortPanels::Reverse(mlstDisplay, imgSort[Index], imgListMain, Index);
        ListItemCollection &rows = mlstDisplay.ListItems();
        if (rows.Count() > 0) {
            ListItem &first = rows.Item(1);
            first.setSelected(true);
            first.EnsureVisible();
            mlstDisplay_Click();
        }
        mlstDisplay.SetFocus();
    });
}
