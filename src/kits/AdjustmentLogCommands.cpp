// The commands on the adjustment log's list: sorting, stepping, printing report 2, the detail
// sheet, closing and the buttons' help.
#include "kits/frmAdjustmentLog.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/ReportManager.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/PrintoutPlace.h"
#include "kits/AdjustmentLogTrail.h"
#include "kits/frmAdjustmentDetail.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/VbError.h"
#include "session/ListStep.h"
#include "session/ScreenToolBar.h"
#include "session/SessionObjects.h"
#include "session/SortPanels.h"

#include <QVariantMap>

namespace {

// The report number passed to PrintReport for the log printout.
constexpr qint32 AdjustmentLogReport = 2;
// Text shown instead of the detail sheet when an adjustment is older than the registry's day
// limit.
constexpr qint32 TooOldText = 1267;
// A setting that does not read as a whole number.
constexpr qint32 TypeMismatch = 13;
// Tag values of a sort arrow and keys of the arrow pictures; a tag of "Up" means the next numeric
// sort runs descending.
const QString UpKey = QStringLiteral("Up");
const QString DownKey = QStringLiteral("Down");

// The members of a printed row and the list column each is taken from, as the list shows it.
struct PrintedColumn
{
    const char *key;
    qint16 column;
};

// The keys are the member names PrintReport receives for each row; the test name and kit lot are
// added separately in SScmdPrint_Click.
constexpr PrintedColumn PrintedColumns[] = {
    {"sDate", frmAdjustmentLog::DateColumn},           {"sTime", frmAdjustmentLog::TimeColumn},
    {"sError", frmAdjustmentLog::ErrorColumn},         {"sSlope", frmAdjustmentLog::SlopeColumn},
    {"sIntercept", frmAdjustmentLog::InterceptColumn},
};

} // namespace

void frmAdjustmentLog::SSpnlSortChoice_Click(qint16 Index)
{
    // Marks the chosen header panel, then sorts exactly as a click on that panel's arrow would.
    LogReported("SSpnlSortChoice_Click", [this, Index] {
        SortPanels::MarkChosen(SSpnlSortChoice, imgSort, imglstAdjustment, Index);
        imgSort_Click(Index);
    });
}

void frmAdjustmentLog::imgSort_Click(qint16 Index)
{
    LogReported("imgSort_Click", [this, Index] {
        // Slope and intercept are numbers, so they are sorted in the recordset and the rows are
        // reloaded. The list's own sort is turned off first so that it does not reorder the rows
        // by their text.
        if (Index == SlopeColumn || Index == InterceptColumn) {
            mlstDisplay.setSorted(false);
            SortNumericColumn(Index);
            return;
        }
        // Date and time both sort by SortDateColumn, whose text has the form yyyy/MM/dd HH:mm:ss
        // (as DisplayDetails parses it), so text order is time order.
        const bool bByTime = Index == DateColumn || Index == TimeColumn;
        SortPanels::Reverse(mlstDisplay, imgSort[Index], imglstAdjustment,
                            bByTime ? qint16(SortDateColumn) : Index);
    });
}

void frmAdjustmentLog::SortNumericColumn(qint16 Index)
{
    LogPassOn("SortNumericColumn", [this, Index] {
        if (Index != SlopeColumn && Index != InterceptColumn)
            return;
        // The current arrow decides the direction: tag "Up" gives a descending sort and turns the
        // arrow to "Down", while any other tag, including none, gives ascending and "Up".
        const bool bDescending = imgSort[Index].Tag() == UpKey;
        const AdjLogOrder order =
            Index == SlopeColumn
                ? (bDescending ? AdjLogOrder::SlopeDescending : AdjLogOrder::SlopeAscending)
                : (bDescending ? AdjLogOrder::InterceptDescending
                               : AdjLogOrder::InterceptAscending);
        // The rows already read are sorted and the list takes them again in that order, as a
        // new load: reading and formatting the rows again cost more than the operator should
        // wait for a sort.
        m_objDAWrapper->SortAdjustments(order);
        // The arrow turns only once the rows are there in the new order.
        SortPanels::ShowArrow(imgSort[Index], imglstAdjustment, bDescending ? DownKey : UpKey);
        // The list is reloaded only when the Adjustments position is at neither end.
        if (!m_objDAWrapper->Eof(AdjLogRecordset::Adjustments) &&
            !m_objDAWrapper->Bof(AdjLogRecordset::Adjustments))
            LoadAdjustments();
    });
}

void frmAdjustmentLog::SScmdUp_Click()
{
    LogReported("SScmdUp_Click", [this] {
        StepSelection(mlstDisplay, false);
        // Focus returns to the list, away from the button just pressed.
        mlstDisplay.SetFocus();
    });
}

void frmAdjustmentLog::SScmdDown_Click()
{
    LogReported("SScmdDown_Click", [this] {
        StepSelection(mlstDisplay, true);
        mlstDisplay.SetFocus();
    });
}

void frmAdjustmentLog::SScmdPrint_Click()
{
    LogReported("SScmdPrint_Click", [this] {
        // Without a report manager, the printout fails with object-not-set before any row is read.
        if (!g_objReportManager)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objReportManager"));
        ListItemCollection &items = mlstDisplay.ListItems();
        QVariantList rows;
        rows.reserve(items.Count());
        // The loop takes items 1 to Count inclusive, so the rows keep the list's order.
        for (qint32 index = 1; index <= items.Count(); ++index) {
            const ListItem &item = items.Item(index);
            QVariantMap row;
            row.insert(QStringLiteral("sTestName"), item.Text());
            // A kit lot cell that is no number prints as it stands rather than failing the
            // whole printout.
            bool bNumber = false;
            const qint16 nKitLot = item.SubItems(KitLotColumn).toShort(&bNumber);
            row.insert(QStringLiteral("nKitLot"),
                       bNumber ? QVariant(nKitLot) : QVariant(item.SubItems(KitLotColumn)));
            for (const PrintedColumn &printed : PrintedColumns)
                row.insert(QLatin1String(printed.key), item.SubItems(printed.column));
            rows.append(row);
        }
        // When all dates are shown, both range ends are passed as null QDateTime values instead of
        // the chosen range.
        const QString sPdfFile = g_objReportManager->PrintReport(
            AdjustmentLogReport, 0, rows, m_bAllDates ? QDateTime() : m_dtStartDateTime,
            m_bAllDates ? QDateTime() : m_dtEndDateTime);
        ShowPrintoutPlace(sPdfFile);
    });
}

void frmAdjustmentLog::SScmdDisplay_Click()
{
    LogReported("SScmdDisplay_Click", [this] {
        const ListItem *selected = mlstDisplay.SelectedItem();
        // An empty list or no selected row leaves everything as it is.
        if (mlstDisplay.ListItems().Count() == 0 || !selected)
            return;
        m_sSelectedKey = selected->Key();
        // The adjustment ID is the key without its first character: a key "K42" gives 42.
        DisplayDetails(selected->Key().mid(1).toInt());
    });
}

void frmAdjustmentLog::DisplayDetails(qint32 lAdjHistID)
{
    LogPassOn("DisplayDetails", [this, lAdjHistID] {
        const ListItem &row = mlstDisplay.ListItems().Item(m_sSelectedKey);
        // The row's time is read back from SortDateColumn, and text that does not parse ends the
        // call without a message.
        const QDateTime when = QDateTime::fromString(row.SubItems(SortDateColumn),
                                                     QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        if (!when.isValid())
            return;
        const std::optional<qint32> nDays =
            New<Registry>()->GetInteger(Settings::MaxDaysNotPatientResults);
        // A missing setting, or one outside the qint16 range of -32768 to 32767, raises error 13
        // instead of opening a detail sheet.
        if (!nDays || *nDays < -32768 || *nDays > 32767)
            throw ComError(TypeMismatch, QStringLiteral("TESSARYN"),
                           QStringLiteral("Type mismatch: MAX_DAYS_NOT_PATIENT_RESULTS"));
        // The limit is midnight of today minus nDays. With 30 days, an adjustment logged before
        // midnight 30 days ago is refused, and a negative setting puts the limit after today,
        // which refuses every row.
        const QDateTime oldest(m_now().date().addDays(-*nDays), QTime(0, 0));
        if (when < oldest) {
            DisplayMessage(DialogText(TooOldText));
            return;
        }
        // Each Find is preceded by MoveFirst so that the lookup starts at the first record; the
        // test is found by the row's text in its first column.
        m_objDAWrapper->MoveFirst(AdjLogRecordset::Adjustments);
        m_objDAWrapper->FindAdjustment(lAdjHistID);
        m_objDAWrapper->MoveFirst(AdjLogRecordset::Tests);
        m_objDAWrapper->FindTest(row.Text());
        m_bRefreshData = false;
        // After both finds, Adjustment() and Test() give the found records, and the shared detail
        // sheet receives them along with the wrapper and the settings.
        DefaultInstance<frmAdjustmentDetail>().Init(m_objDAWrapper->Adjustment(), *m_objDAWrapper,
                                                    m_settings,
                                                    m_objDAWrapper->Test().NumOfCalibrators);
    });
}

void frmAdjustmentLog::SScmdClose_Click()
{
    LogReported("SScmdClose_Click", [this] {
        // The log is hidden, not unloaded, and the toolbar then shows the home screen.
        Hide();
        SessionToolBar().ShowHome();
    });
}

void frmAdjustmentLog::ShowButtonHelp(SSCommand &button)
{
    SessionToolBar().PopupHelp(*this, button.HelpContextID());
}
