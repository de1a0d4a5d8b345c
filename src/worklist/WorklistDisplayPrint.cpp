// Print: the list as it stands, row by row in list order, as report 13.
#include "worklist/frmWorklistDisplay.h"

#include "components/ReportManager.h"
#include "dialogs/PrintoutPlace.h"
#include "platform/controls/VbError.h"
#include "session/SessionObjects.h"
#include "worklist/WorklistDisplayTrail.h"

#include <QVariantMap>

namespace {

// PrintReport receives this report number. EmptyListText is the DialogText key of the notice shown
// for an empty list.
constexpr qint32 WorklistReport = 13;
constexpr qint32 EmptyListText = 1249;

// The members of a printed row and the list column each is taken from, as the list shows it.
struct PrintedColumn
{
    const char *key;
    qint16 column;
};

// The report's member names paired with the list column each is read from. The cup is taken
// separately from the row's own text.
constexpr PrintedColumn PrintedColumns[] = {
    {"sType", frmWorklistDisplay::KindColumn},
    {"sAccession", frmWorklistDisplay::AccessionColumn},
    {"sName", frmWorklistDisplay::NameColumn},
    {"sTest", frmWorklistDisplay::TestColumn},
    {"sDilution", frmWorklistDisplay::DilutionColumn},
    {"sKitLot", frmWorklistDisplay::KitLotColumn},
    {"sStatus", frmWorklistDisplay::StatusColumn},
};

} // namespace

void frmWorklistDisplay::SScmdPrint_Click()
{
    DisplayReported("SScmdPrint_Click", [this] {
        ListItemCollection &items = mlstDisplay.ListItems();
        if (items.Count() == 0) {
            ShowNotice(EmptyListText);
            return;
        }
        // With no report manager, the error is raised before any row is built.
        if (!g_objReportManager)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objReportManager"));
        QVariantList rows;
        rows.reserve(items.Count());
        // Rows are read from 1 to Count in the list's current order, so the printout follows
        // whatever sort the operator chose.
        for (qint32 index = 1; index <= items.Count(); ++index) {
            const ListItem &item = items.Item(index);
            QVariantMap row;
            row.insert(QStringLiteral("sCup"), item.Text());
            for (const PrintedColumn &printed : PrintedColumns)
                row.insert(QLatin1String(printed.key), item.SubItems(printed.column));
            // The creation time prints where the list shows it.
            if (m_bExtendedView)
                row.insert(QStringLiteral("sCreated"), item.SubItems(TimeDisplayColumn));
            // LIS orders are looked up only for rows that OrdersKindOf accepts, the same rule that
            // shows them when a row is clicked. Every other row prints an empty sLISTests.
            const qint32 lOrdersKind = OrdersKindOf(item);
            row.insert(QStringLiteral("sLISTests"),
                       lOrdersKind == 0
                           ? QString()
                           : GetLISTests(item.SubItems(AccessionColumn).trimmed(), lOrdersKind));
            rows.append(row);
        }
        // No time range is given, as empty date-times. The file name returned is passed to
        // ShowPrintoutPlace.
        const QString sPdfFile =
            g_objReportManager->PrintReport(WorklistReport, 0, rows, QDateTime(), QDateTime());
        ShowPrintoutPlace(sPdfFile);
        mlstDisplay.SetFocus();
    });
}
