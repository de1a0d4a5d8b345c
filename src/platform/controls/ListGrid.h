#pragma once

#include <QAbstractItemView>
#include <vector>

class QHeaderView;

// The view behind a ListView: one level of rows under a row of column headers, scrolled a row
// at a time. It keeps nothing per row: it asks the model for the rows in sight when it draws,
// so a list of 100,000 rows costs what the few on screen cost. Rows share the height of the
// first, unless they are told to be each as tall as its cells (wrapped texts), which is then
// measured for the rows drawn or scrolled past only.
class ListGrid : public QAbstractItemView
{
    Q_OBJECT

public:
    explicit ListGrid(QWidget *parent);

    void setModel(QAbstractItemModel *model) override;
    void setSelectionModel(QItemSelectionModel *selectionModel) override;

    QHeaderView *header() const { return m_header; }
    bool isHeaderHidden() const;
    void setHeaderHidden(bool hide);
    int columnWidth(int column) const;
    // The focus is drawn around the whole current row rather than around its first cell.
    void setAllColumnsShowFocus(bool all);
    void setUniformRowHeights(bool uniform);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    using QAbstractItemView::initViewItemOption;

    QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint &point) const override;
    void doItemsLayout() override;
    void reset() override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex &index) const override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection &selection) const override;
    void paintEvent(QPaintEvent *event) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void changeEvent(QEvent *event) override;

private:
    int rowCount() const;
    // The first row in sight: the vertical scroll bar counts rows.
    int topRow() const;
    int rowHeight(int row) const;
    // The tallest cell of the row, as the delegate measures it.
    int measuredHeight(int row) const;
    // Where the row's top is in the viewport; rows above the top row are above 0.
    int rowY(int row) const;
    // The row at y in the viewport, or -1.
    int rowAt(int y) const;
    // The first row that shows `row` whole as the last row in sight.
    int topRowShowingLast(int row) const;
    // How many rows fit in the viewport from the end of the list, at least 1.
    int rowsOnLastPage() const;
    QRect rowRect(int row) const;
    void drawRow(QPainter &painter, const QStyleOptionViewItem &base, int row, int y,
                 int height) const;
    void forgetHeights();
    void updateScrollBars();

    QHeaderView *m_header;
    bool m_uniform = true;
    bool m_wordWrap = false;
    bool m_allColumnsShowFocus = false;
    bool m_inGeometries = false;
    // The height every row takes with uniform heights; 0 until measured.
    mutable int m_uniformHeight = 0;
    // Without uniform heights: the rows measured so far, 0 for one not measured.
    mutable std::vector<int> m_heights;
};
