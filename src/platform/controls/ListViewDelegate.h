#pragma once

#include <QStyledItemDelegate>

class ListView;

// Draws the cells of a ListView with what its rows and columns hold: the column's alignment,
// the colour of the cell, and in front of a row's main text the picture of its SmallIcon, which
// moves the text right by the picture's own width only (a picture 1 pixel wide that only sets
// the row height leaves the text where it was). With small icons every row is at least as tall
// as the icons. Read from the list's model by row rather than kept as item data, so that a row
// costs nothing until it is drawn.
class ListViewDelegate : public QStyledItemDelegate
{
public:
    ListViewDelegate(const ListView &view, QObject *parent);

    // 0: no small icons, the rows as tall as their text.
    void setRowHeight(int pixels) { m_rowHeight = pixels; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // Where a text too wide for its cell is drawn: over the empty cells beside it as well, as a
    // spreadsheet does, so that a lone message in one column can be read whole. A list that
    // wraps its texts keeps each in its cell.
    QRect spreadRect(const QStyleOptionViewItem &option, const QModelIndex &index) const;
    // Whether the index is a row of the list, shown.
    bool isRow(const QModelIndex &index) const;
    // The text of a column of the index's row.
    QString textOf(const QModelIndex &index, int column) const;
    QPixmap smallIconOf(const QModelIndex &index) const;
    // The room the style leaves around a text, on both sides.
    static int textMargin();

    const ListView &m_view;
    int m_rowHeight = 0;
};
