// Print: the list as it stands, row by row in list order, as report 13.
#include "worklist/frmWorklistDisplay.h"

#include "components/ReportManager.h"
#include "platform/controls/VbError.h"
#include "session/SessionObjects.h"
#include "worklist/WorklistDisplayTrail.h"
#include "worklist/WorklistFileValues.h"

#include <QVariantMap>

namespace {

constexpr qint32 WorklistReport = 13;
constexpr qint32 EmptyListText = 1249;

} // namespace

void frmWorklistDisplay::SScmdPrint_Click()
{
    DisplayReported("SScmdPrint_Click", [this] {
        ListItemCollection &items = mlstDisplay.ListItems();
        if (items.Count() == 0) {
            ShowNotice(EmptyListText);
            return;
        }
        if (!g_objReportManager)
            RaiseVbError(VbError::ObjectNotSet, QStringLiteral("g_objReportManager"));
        QVariantList rows;
        rows.reserve(items.Count());
        for (qint32 index = 1; index <= items.Count(); ++index) {
            const ListItem &item = items.Item(index);
            const qint32 lOrdersKind = OrdersKindOf(item);
            QVariantMap row;
            row.insert(QStringLiteral("sType"), item.SubItems(KindColumn));
            row.insert(QStringLiteral("sAccession"), item.SubItems(AccessionColumn));
            row.insert(QStringLiteral("sName"), item.SubItems(NameColumn));
            row.insert(QStringLiteral("sTest"), item.SubItems(TestColumn));
            row.insert(QStringLiteral("sDilution"), item.SubItems(DilutionColumn));
            row.insert(QStringLiteral("nCup"), qint16(WorklistFileValues::LeadingInteger(
                                                   item.Text(), -32768, 32767, "cup")));
            row.insert(QStringLiteral("sStatus"), item.SubItems(StatusColumn));
            // Kit lot numbers go beyond 16 bits: the report keeps the whole number.
            row.insert(QStringLiteral("nKitLot"),
                       qint32(WorklistFileValues::LeadingInteger(item.SubItems(KitLotColumn),
                                                                 INT32_MIN, INT32_MAX, "kit lot")));
            row.insert(QStringLiteral("sLISTests"),
                       lOrdersKind == 0
                           ? QString()
                           : GetLISTests(item.SubItems(AccessionColumn).trimmed(), lOrdersKind));
            rows.append(row);
        }
        g_objReportManager->PrintReport(WorklistReport, 0, rows, QDateTime(), QDateTime());
        mlstDisplay.SetFocus();
    });
}
