// The test list, the run list with its sorting, and stepping through the runs.
#include "qc/frmQCLog.h"

#include "components/Formatter.h"
#include "components/QCLogData.h"
#include "components/QCRuleText.h"
#include "components/WorklistData.h"
#include "dialogs/DialogTexts.h"
#include "platform/controls/BusyPointer.h"
#include "platform/controls/ListItem.h"
#include "platform/controls/ListItemCollection.h"
#include "platform/controls/VbError.h"
#include "qc/QCLogListRows.h"
#include "qc/QCLogTrail.h"
#include "session/ListStep.h"
#include "session/SessionObjects.h"
#include "session/SortPanels.h"

namespace {

constexpr qint32 AllTestsText = 9;
constexpr qint32 NoRunsText = 358;
// The status texts: accepted (1), rejected (2), any other code.
constexpr qint32 AcceptedText = 1421;
constexpr qint32 RejectedText = 1422;
constexpr qint32 OtherStatusText = 1423;
// The item data of the all-tests entry; stored tests have keys from 1 on.
constexpr qint32 AllTests = 0;

} // namespace

void frmQCLog::LoadTests()
{
    QCLogPassOn("LoadTests", [this] {
        cboTests.Clear();
        if (m_objQCLogDAWrapper->Eof(QCLogTestsRecordset)) {
            DisplayMessage(DialogText(NoRunsText));
            return;
        }
        cboTests.AddItem(DialogText(AllTestsText));
        while (!m_objQCLogDAWrapper->Eof(QCLogTestsRecordset)) {
            cboTests.AddItem(m_objQCTest->TestName());
            cboTests.setItemData(cboTests.NewIndex(), m_objQCTest->TestID());
            m_objQCLogDAWrapper->MoveNext(QCLogTestsRecordset);
        }
        // The all-tests entry is chosen by its item data, wherever its text sorts among the
        // test names.
        cboTests.setListIndex(cboTests.IndexOfItemData(AllTests));
    });
}

void frmQCLog::cboTests_Click()
{
    QCLogReported("cboTests_Click", [this] {
        // The runs of a long range take a moment to read: the operator sees it working.
        const BusyPointer busy;
        const qint32 index = cboTests.ListIndex();
        const qint32 lTestID = index < 0 ? AllTests : cboTests.ItemData(index);
        m_objQCLogDAWrapper->Requery(
            lTestID == AllTests ? RangeSelection()
                                : QCLogSelection::TestInRange(lTestID, m_range.start, m_range.end),
            QCLogRunsRecordset);
        LoadQCRuns();
    });
}

// The list takes the runs of recordset 108 whole, and writes a run's texts when it shows the run.
void frmQCLog::LoadQCRuns()
{
    QCLogPassOn("LoadQCRuns", [this] {
        mlstDisplay.ListItems().Clear();
        if (!g_objFormatter)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objFormatter"));
        // Read once for the whole list, not once a row: each reading asks the store.
        ShowRangeText();
        const auto rows = std::make_shared<QCLogListRows>(
            m_objQCLogDAWrapper->Runs(), *g_objFormatter, m_lDateFormat, m_lTimeFormat,
            [this](qint32 lStatus, const QString &sRule) {
                // The rule beside the status, as report 14 names it: the verdict of the run.
                const QString sStatus = GetStatusString(lStatus);
                return sRule.isEmpty()
                           ? sStatus
                           : sStatus + QLatin1Char(' ') + QCRuleText(sRule, SessionStringTable());
            });
        // Formats the formatter refuses are met here, where the load reports them, rather than
        // while the list is drawn; every run's time is a valid one.
        if (rows->Count() > 0)
            rows->Text(0, TimeColumn);
        mlstDisplay.ListItems().SetRows(rows);
    });
}

QString frmQCLog::GetStatusString(qint32 lStatus) const
{
    return QCLogPassOn("GetStatusString", [lStatus] {
        switch (lStatus) {
        case 1:
            return DialogText(AcceptedText);
        case 2:
            return DialogText(RejectedText);
        default:
            return DialogText(OtherStatusText);
        }
    });
}

void frmQCLog::SSpnlSortChoice_Click(qint16 Index)
{
    QCLogReported("SSpnlSortChoice_Click", [this, Index] {
        SortPanels::MarkChosen(SSpnlSortChoice, imgSort, imglstQCLog, Index);
        imgSort_Click(Index);
    });
}

void frmQCLog::imgSort_Click(qint16 Index)
{
    QCLogReported("imgSort_Click", [this, Index] {
        SortPanels::Reverse(mlstDisplay, imgSort[Index], imglstQCLog,
                            Index == 1 ? qint16(SORT_DATE_TIME) : Index);
    });
}

void frmQCLog::SScmdUp_Click()
{
    QCLogReported("SScmdUp_Click", [this] {
        StepSelection(mlstDisplay, false);
        mlstDisplay.SetFocus();
    });
}

void frmQCLog::SScmdDown_Click()
{
    QCLogReported("SScmdDown_Click", [this] {
        // With no row selected Down starts at the first, so that pressing it walks the list.
        ListItemCollection &rows = mlstDisplay.ListItems();
        if (!mlstDisplay.SelectedItem() && rows.Count() > 0) {
            rows.Item(1).setSelected(true);
            rows.Item(1).EnsureVisible();
        } else {
            StepSelection(mlstDisplay, true);
        }
        mlstDisplay.SetFocus();
    });
}
