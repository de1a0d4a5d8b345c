/*
 * Checks that a row of labels lines up with a list view's columns and that every caption and cell
 * text fits its width. The labels are walked with a running left edge that starts at the list's
 * left and grows by each shown column's width. Hidden labels and zero-width columns are skipped
 * without advancing it.
 */
#include "support/ListColumnsFit.h"

#include "platform/controls/ControlWidgets.h"
#include "platform/controls/ListGrid.h"

#include <QFontMetrics>
#include <QStyle>
#include <gtest/gtest.h>

namespace {

// The room a cell's text has: its column less the margins the style leaves on both sides.
int TextRoom(const ListGrid &grid, int column)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid);
    // On each side, the focus frame margin plus one more pixel is taken off.
    return grid.columnWidth(column) - 2 * (margin + 1);
}

} // namespace

void ExpectColumnsFit(ListView &list, ControlArray<Label> &labels)
{
    auto *grid = qobject_cast<ListGrid *>(WidgetOf(list));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(list.HideColumnHeaders()) << "no second row of titles";
    const QFontMetrics cells(grid->font());
    double dLeft = list.Left();
    for (qint16 i = 0; i < labels.Count(); ++i) {
        const Label &label = labels[i];
        // Column headers count from 1, so label i pairs with column i+1.
        const ColumnHeader &column = list.ColumnHeaders().Item(i + 1);
        if (!label.Visible() || column.Width() == 0)
            continue;
        SCOPED_TRACE(label.Caption().toStdString());
        EXPECT_DOUBLE_EQ(label.Left(), dLeft) << "the label stands over its column";
        EXPECT_DOUBLE_EQ(label.Width(), column.Width());
        const QFontMetrics title(WidgetOf(label)->font());
        EXPECT_GE(WidgetOf(label)->contentsRect().width(),
                  title.horizontalAdvance(label.Caption()));
        for (qint32 row = 1; row <= list.ListItems().Count(); ++row) {
            const ListItem &item = list.ListItems().Item(row);
            // Column 0 shows the item's own text; each later column shows the sub-item of the same
            // index.
            const QString text = i == 0 ? item.Text() : item.SubItems(i);
            EXPECT_GE(TextRoom(*grid, i), cells.horizontalAdvance(text)) << text.toStdString();
        }
        dLeft += column.Width();
    }
}
