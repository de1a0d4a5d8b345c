/*
 * Compares a list filled by a screen with a twin filled row by row from it. AddRowsOf copies the
 * columns, rows and sort settings with sorting off. ExpectSameRows compares the two lists row by
 * row, and ExpectSameSorts re-sorts both by each column and compares again.
 */
#include "support/ListRowsCompare.h"

#include "platform/controls/ColumnHeaderCollection.h"
#include "platform/controls/ListItemCollection.h"

#include <gtest/gtest.h>

namespace ListRowsCompare {

TwinForm::TwinForm() : Form(QStringLiteral("frmListTwin")), lstTwin(this, QStringLiteral("lstTwin"))
{
    setWidth(15360);
    setHeight(11520);
    lstTwin.Move(0, 0, 15000, 10000);
}

void AddRowsOf(ListView &from, ListView &into)
{
    into.ListItems().Clear();
    into.ColumnHeaders().Clear();
    for (qint16 index = 1; index <= from.ColumnHeaders().Count(); ++index) {
        const ColumnHeader &column = from.ColumnHeaders().Item(index);
        into.ColumnHeaders().Add(column.Text(), column.Width(), column.Alignment());
    }
    into.setSmallIcons(from.SmallIcons());
    // Sorting is off while rows are added, so they keep the order read from `from`; the sort
    // settings are copied over at the end.
    into.setSorted(false);
    ListItemCollection &rows = from.ListItems();
    for (qint32 index = 1; index <= rows.Count(); ++index) {
        const ListItem &row = rows.Item(index);
        ListItem &added = into.ListItems().Add(row.Text(), row.Key());
        if (!row.SmallIcon().isEmpty())
            added.setSmallIcon(row.SmallIcon());
        added.setTag(row.Tag());
        added.setItemData(row.ItemData());
        added.setForeColor(row.ForeColor());
        // Sub-items run from 1 to one less than the column count, since column 0 is the row's own
        // text.
        for (qint16 column = 1; column < from.ColumnHeaders().Count(); ++column) {
            added.setSubItems(column, row.SubItems(column));
            added.setSubItemForeColor(column, row.SubItemForeColor(column));
        }
        // Only selected rows are set, so every other added row keeps its default selection.
        if (row.Selected())
            added.setSelected(true);
    }
    into.setSortKey(from.SortKey());
    into.setSortOrder(from.SortOrder());
    into.setSorted(from.Sorted());
}

void ExpectSameRows(ListView &expected, ListView &actual)
{
    ListItemCollection &wanted = expected.ListItems();
    ListItemCollection &shown = actual.ListItems();
    // ASSERT ends the test here, since indexing rows below would run past the shorter list.
    ASSERT_EQ(shown.Count(), wanted.Count());
    const qint16 columns = expected.ColumnHeaders().Count();
    ASSERT_EQ(actual.ColumnHeaders().Count(), columns);
    for (qint32 index = 1; index <= wanted.Count(); ++index) {
        const ListItem &want = wanted.Item(index);
        const ListItem &row = shown.Item(index);
        SCOPED_TRACE(testing::Message() << "row " << index << " \"" << want.Text().toStdString()
                                        << "\" key \"" << want.Key().toStdString() << '"');
        // A row's Index must equal its position, so each row knows its own place after a sort.
        EXPECT_EQ(row.Index(), index);
        EXPECT_EQ(row.Text(), want.Text());
        EXPECT_EQ(row.ForeColor(), want.ForeColor());
        for (qint16 column = 1; column < columns; ++column) {
            EXPECT_EQ(row.SubItems(column), want.SubItems(column)) << "column " << column;
            EXPECT_EQ(row.SubItemForeColor(column), want.SubItemForeColor(column))
                << "column " << column;
        }
        EXPECT_EQ(row.Key(), want.Key());
        EXPECT_EQ(row.Tag(), want.Tag());
        EXPECT_EQ(row.ItemData(), want.ItemData());
        // Icon names are compared case-folded, so a difference in letter case alone does not fail.
        EXPECT_EQ(row.SmallIcon().toCaseFolded(), want.SmallIcon().toCaseFolded());
        EXPECT_EQ(row.Selected(), want.Selected());
        // Looking up the key must return this very row, compared by address; rows without a key
        // are not looked up.
        if (!want.Key().isEmpty()) {
            EXPECT_EQ(&shown.Item(want.Key()), &row) << "found by its key";
        }
    }
}

void ExpectSameSorts(ListView &added, ListView &fromRows, const QList<qint16> &columns)
{
    // Each sort starts from the order the previous one left, so ties are checked against a
    // different prior order at every step.
    for (const qint16 order : {lvwAscending, lvwDescending}) {
        for (const qint16 column : columns) {
            SCOPED_TRACE(testing::Message()
                         << "sorted by column " << column
                         << (order == lvwAscending ? " ascending" : " descending"));
            for (ListView *list : {&added, &fromRows}) {
                list->setSortKey(column);
                list->setSortOrder(order);
                list->setSorted(true);
            }
            ExpectSameRows(added, fromRows);
        }
    }
}

} // namespace ListRowsCompare
