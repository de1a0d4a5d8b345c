#include "worklist/frmWorklistDisplay.h"

#include "components/ComponentRegistry.h"
#include "components/WorklistListing.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/Colors.h"
#include "session/HeldForm.h"
#include "session/ListStep.h"
#include "session/ScreenHelpers.h"
#include "session/SortPanels.h"
#include "worklist/StartingCup.h"
#include "worklist/WorklistDisplayTrail.h"
#include "worklist/frmWorklistEntry.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>

namespace {

constexpr qint32 NotStartedText = 399;
constexpr qint32 LinkedText = 1387;
constexpr qint32 DoneText = 471;
constexpr qint32 InProcessText = 256;
constexpr qint32 FailedText = 216;
constexpr qint32 PendingLISTestsText = 312;

const QString KindLetters[] = {QString(), QStringLiteral("P"), QStringLiteral("C"),
                               QStringLiteral("A"), QStringLiteral("V")};

// A per-test status code, read as a whole number the way the codes were written: blanks around
// it allowed, a fraction rounded to the even neighbour. Anything else ends the re-read.
qint32 StatusCode(const QString &sStatus)
{
    bool ok = false;
    const double dCode = sStatus.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(dCode) || std::fabs(dCode) > 32767)
        throw ComError(13, QStringLiteral("TESSARYN"),
                       QStringLiteral("The test status \"%1\" is not a number.").arg(sStatus));
    return static_cast<qint32>(std::nearbyint(dCode));
}

// The status a test's code shows.
QString TestStatusText(qint32 lCode)
{
    switch (lCode) {
    case 0:
        return DialogText(NotStartedText);
    case 1:
        return DialogText(DoneText);
    case 2:
    case 3:
        return DialogText(InProcessText);
    default:
        return lCode < 10 ? QString::number(lCode) : DialogText(FailedText);
    }
}

WorklistRowTexts::TestStatus TestStatusOf(const QString &sStatus)
{
    const qint32 lCode = StatusCode(sStatus);
    return {lCode, TestStatusText(lCode)};
}

// What the row of an entry (and of one of its tests, sStatus its code, once started) stands for,
// and the status text it shows.
std::pair<frmWorklistDisplay::RowFacts, QString>
RowStatus(const WorklistListingEntry &entry, const QString &sStatus, WorklistRowTexts &rowTexts)
{
    if (entry.SampleStatus == 0) {
        const bool bLinked = entry.Kind == WorklistKind::Patient && entry.LinkToSampleID > 0;
        return {{entry.Kind, entry.SampleStatus, bLinked},
                DialogText(bLinked ? LinkedText : NotStartedText)};
    }
    const WorklistRowTexts::TestStatus &status = rowTexts.testStatus(sStatus, &TestStatusOf);
    return {{entry.Kind, status.code, false}, status.shown};
}

// A whole number as QString::number writes it, without its locale machinery: every row of the
// list has one.
QString DecimalText(qint32 number)
{
    char digits[16];
    const char *end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    return QString::fromLatin1(digits, end - digits);
}

QString PatientName(const WorklistListingEntry &entry)
{
    if (!entry.LastName.trimmed().isEmpty() && !entry.FirstName.trimmed().isEmpty())
        return entry.LastName + QStringLiteral(", ") + entry.FirstName;
    return entry.LastName + entry.FirstName;
}

// The cells of columns 1 to 9 of a row, the last two only in the extended view. Held in place
// rather than in a list: a row is built for every test of every entry.
using RowCells = std::array<QString, frmWorklistDisplay::TimeDisplayColumn>;

// The cells of columns 1 to 7 of an entry's row.
RowCells EntryCells(const WorklistListingEntry &entry, const QString &sTest, const QString &sKitLot,
                    const QString &sStatusText, const QString &sDilution)
{
    const QString sLetter = KindLetters[entry.Kind];
    switch (entry.Kind) {
    case WorklistKind::Patient:
        return {sLetter, entry.AccNum, PatientName(entry), sTest, sDilution, sKitLot, sStatusText};
    case WorklistKind::Control:
        return {sLetter, QString(), entry.ControlName, sTest, sDilution, sKitLot, sStatusText};
    case WorklistKind::Adjustor:
        return {sLetter,    QString(),
                QString(),  entry.AdjustorTestName,
                QString(),  DecimalText(entry.AdjustorKitLot),
                sStatusText};
    default:
        return {sLetter, entry.AccNum, QString(), sTest, sDilution, sKitLot, sStatusText};
    }
}

} // namespace

void frmWorklistDisplay::Refresh_Worklist()
{
    DisplayPassOn("Refresh_Worklist", [this] {
        ListItemCollection &rows = mlstDisplay.ListItems();
        rows.Clear();
        m_rowTexts.clear();
        const QList<WorklistListingEntry> entries = New<WorklistListing>()->ReadListing();
        // The record objects are shared with the entry screen: each is left re-read and on its
        // first entry, as after walking it.
        for (qint32 lKind = WorklistKind::Patient; lKind <= WorklistKind::Verifier; ++lKind) {
            WorklistCollab &collab = KindCollab(lKind);
            collab.Fetch();
            if (!(collab.Eof() && collab.Bof()))
                collab.MoveFirst();
        }
        for (const WorklistListingEntry &entry : entries) {
            if (entry.SampleStatus == 0) {
                Add_ListItem(entry, QString(), QString(), QString());
                continue;
            }
            for (const TestKitInfoItem &test : entry.Tests) {
                if (test.TestCode.isEmpty() && test.KitLot.isEmpty() && test.Status.isEmpty())
                    Add_ListItem(entry, QString(), QString(), QStringLiteral("1"));
                else
                    Add_ListItem(entry, test.TestCode, test.KitLot, test.Status);
            }
        }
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

void frmWorklistDisplay::Add_ListItem(const WorklistListingEntry &entry, const QString &sTest,
                                      const QString &sKitLot, const QString &sStatus)
{
    DisplayPassOn("Add_ListItem", [&] {
        if (entry.Kind < WorklistKind::Patient || entry.Kind > WorklistKind::Verifier)
            return;
        const auto [facts, sStatusText] = RowStatus(entry, sStatus, m_rowTexts);
        RowCells cells =
            EntryCells(entry, sTest, sKitLot, sStatusText, m_rowTexts.dilution(entry.ManDilFact));
        qint16 lastColumn = StatusColumn;
        if (m_bExtendedView) {
            const WorklistRowTexts::CreationTexts created = m_rowTexts.created(
                entry.TimeCreated, SessionFormatter(), m_lDateFormat, m_lTimeFormat);
            cells[TimeSortColumn - 1] = created.sortKey;
            cells[TimeDisplayColumn - 1] = created.shown;
            lastColumn = TimeDisplayColumn;
        }
        ListItem &row = mlstDisplay.ListItems().Add(m_rowTexts.cup(entry.SampleCupNum));
        row.setSmallIcon(QStringLiteral("Dummy"));
        row.setTag(DecimalText(entry.PrimaryKey));
        row.setItemData(QVariant::fromValue(facts));
        const OleColor color = entry.SampleStatus != 0 ? vbGrayText : vbBlack;
        row.setForeColor(color);
        for (qint16 column = KindColumn; column <= lastColumn; ++column) {
            row.setSubItems(column, cells[column - 1]);
            row.setSubItemForeColor(column, color);
        }
    });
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
        LISTests &orders = *EntryScreen().m_objLISTests;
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
