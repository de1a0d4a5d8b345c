/*
 * A header-and-rows item view built by hand on QAbstractItemView. The vertical scroll bar's value
 * is the top row, a QHeaderView child gives the column positions and widths, and the delegate
 * gives the row heights, kept either as one height for all rows or in a per-row cache filled as
 * rows are needed. rowY and rowAt convert between rows and viewport y by adding heights from the
 * top row, and painting, hit testing, selection and scrolling all go through them. Each change
 * that can alter heights calls forgetHeights, then updateGeometries, which lays out the header
 * strip and the scroll ranges.
 */
#include "platform/controls/ListGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

ListGrid::ListGrid(QWidget *parent)
    : QAbstractItemView(parent), m_header(new QHeaderView(Qt::Horizontal, this))
{
    m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setSectionsMovable(false);
    // Narrower or wider columns can rewrap texts, so the per-row heights are dropped; the single
    // uniform height is kept.
    connect(m_header, &QHeaderView::sectionResized, this, [this] {
        if (!m_uniform)
            forgetHeights();
        updateGeometries();
        viewport()->update();
    });
    connect(m_header, &QHeaderView::sectionCountChanged, this, [this] {
        updateGeometries();
        viewport()->update();
    });
    // updateGeometries itself makes the header update its geometries, which can bring this signal
    // back; m_inGeometries stops that second pass.
    connect(m_header, &QHeaderView::geometriesChanged, this, &ListGrid::updateGeometries);
    // ScrollPerItem makes the vertical scroll bar count rows, which topRow and the scroll range
    // computed in updateScrollBars rely on.
    setVerticalScrollMode(ScrollPerItem);
    setHorizontalScrollMode(ScrollPerPixel);
}

void ListGrid::setModel(QAbstractItemModel *model)
{
    // Disconnects the old model, so its rowsRemoved no longer reaches this view.
    if (this->model())
        disconnect(this->model(), nullptr, this, nullptr);
    // The view hands its new selection model to the header, which must know the model first.
    m_header->setModel(model);
    QAbstractItemView::setModel(model);
    if (model) {
        // Rows taken away change the scroll range; nothing else about them needs the view.
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] {
            // Heights are dropped even with uniform heights, so removing row 0 measures the new
            // first row.
            forgetHeights();
            updateGeometries();
            viewport()->update();
        });
    }
}

void ListGrid::setSelectionModel(QItemSelectionModel *selectionModel)
{
    QAbstractItemView::setSelectionModel(selectionModel);
    m_header->setSelectionModel(selectionModel);
}

bool ListGrid::isHeaderHidden() const
{
    return m_header->isHidden();
}

void ListGrid::setHeaderHidden(bool hide)
{
    m_header->setHidden(hide);
    // The header's height is the viewport's top margin, so the layout must follow its visibility.
    updateGeometries();
}

int ListGrid::columnWidth(int column) const
{
    return m_header->sectionSize(column);
}

void ListGrid::setAllColumnsShowFocus(bool all)
{
    m_allColumnsShowFocus = all;
    viewport()->update();
}

void ListGrid::setUniformRowHeights(bool uniform)
{
    m_uniform = uniform;
    forgetHeights();
}

void ListGrid::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    forgetHeights();
    viewport()->update();
}

int ListGrid::rowCount() const
{
    // Without a model there are no rows, so rowAt and indexAt return -1 and an invalid index.
    return model() ? model()->rowCount(rootIndex()) : 0;
}

int ListGrid::topRow() const
{
    return verticalScrollBar()->value();
}

int ListGrid::measuredHeight(int row) const
{
    // Hidden columns are skipped. The result is at least 1 because 0 marks a row not yet measured
    // in both caches.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int height = 0;
    for (int column = 0; column < m_header->count(); ++column) {
        if (m_header->isSectionHidden(column))
            continue;
        const QModelIndex index = model()->index(row, column, rootIndex());
        height = qMax(height, itemDelegateForIndex(index)->sizeHint(option, index).height());
    }
    return qMax(height, 1);
}

int ListGrid::rowHeight(int row) const
{
    if (m_uniform) {
        // The uniform height is measured once, from row 0; with no rows it stays 0 and 1 is
        // returned.
        if (m_uniformHeight == 0 && rowCount() > 0)
            m_uniformHeight = measuredHeight(0);
        return qMax(m_uniformHeight, 1);
    }
    // A cache of the wrong size means rows came or went, so every entry is reset to 0 and measured
    // again when needed.
    if (m_heights.size() != static_cast<size_t>(rowCount()))
        m_heights.assign(static_cast<size_t>(rowCount()), 0);
    int &height = m_heights[static_cast<size_t>(row)];
    if (height == 0)
        height = measuredHeight(row);
    return height;
}

void ListGrid::forgetHeights()
{
    m_uniformHeight = 0;
    m_heights.clear();
}

int ListGrid::rowY(int row) const
{
    // Uniform: with top 10 and height 20, row 12 is at 40 and row 8 at -40. Otherwise the heights
    // between the top row and the row are added or taken away, so the cost grows with the distance
    // from the top.
    const int top = topRow();
    if (m_uniform)
        return (row - top) * rowHeight(0);
    int y = 0;
    for (int at = top; at < row; ++at)
        y += rowHeight(at);
    for (int at = row; at < top; ++at)
        y -= rowHeight(at);
    return y;
}

int ListGrid::rowAt(int y) const
{
    const int rows = rowCount();
    if (y < 0 || rows == 0)
        return -1;
    const int top = topRow();
    if (m_uniform) {
        // With top 10 and height 20, y 45 gives row 10 + 2 = 12; a row past the end gives -1.
        const int row = top + y / rowHeight(0);
        return row < rows ? row : -1;
    }
    // Without uniform heights, the rows' bottoms are added up from the top row until y falls above
    // one.
    for (int row = top, bottom = 0; row < rows; ++row) {
        bottom += rowHeight(row);
        if (y < bottom)
            return row;
    }
    return -1;
}

int ListGrid::topRowShowingLast(int row) const
{
    // Walks upward from the row, taking each height from the viewport height until it runs out.
    // With a viewport of 100, rows 30 high and row 9, rows 9, 8 and 7 fit (90), row 6 does not,
    // and the result is 7. A row taller than the viewport gives itself, through qMin.
    int room = viewport()->height();
    int top = row;
    while (top >= 0) {
        room -= rowHeight(top);
        if (room < 0)
            break;
        --top;
    }
    return qMin(row, top + 1);
}

int ListGrid::rowsOnLastPage() const
{
    const int rows = rowCount();
    if (rows == 0)
        return 1;
    // With 50 rows and row 49 shown last from top row 47, the last page holds 3 rows.
    return qMax(1, rows - topRowShowingLast(rows - 1));
}

QRect ListGrid::rowRect(int row) const
{
    // An invalid row gives an empty rect, so updating it, as currentChanged does for a missing
    // previous row, repaints nothing.
    if (row < 0 || row >= rowCount())
        return {};
    return QRect(0, rowY(row), viewport()->width(), rowHeight(row));
}

QRect ListGrid::visualRect(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != model() || index.row() >= rowCount())
        return {};
    // sectionViewportPosition already takes the horizontal scroll offset into account.
    return QRect(m_header->sectionViewportPosition(index.column()), rowY(index.row()),
                 m_header->sectionSize(index.column()), rowHeight(index.row()));
}

void ListGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    if (!index.isValid() || index.model() != model())
        return;
    const int row = index.row();
    const int top = topRow();
    // The page step counts rows; updateScrollBars sets it.
    const int pageRows = qMax(1, verticalScrollBar()->pageStep());
    if (hint == EnsureVisible && row >= top && row < top + pageRows) {
        // In sight already.
    } else if (hint == PositionAtTop || (hint == EnsureVisible && row < top)) {
        verticalScrollBar()->setValue(row);
    } else if (hint == PositionAtCenter) {
        // The room is half the viewport plus the row's height minus 1, and rows above are added
        // while they fit. With a viewport of 100 and rows 20 high, the room is 69, three rows
        // above fit (49, 29, 9), and row 10 is drawn below top row 7.
        int room = viewport()->height() / 2 + rowHeight(row) - 1;
        int first = row;
        while (first > 0 && room - rowHeight(first - 1) >= 0) {
            room -= rowHeight(first - 1);
            --first;
        }
        verticalScrollBar()->setValue(first);
    } else {
        // PositionAtBottom, and EnsureVisible for a row below the page, make the row the last one
        // in sight.
        verticalScrollBar()->setValue(topRowShowingLast(row));
    }
    // The column into view as well, from its left edge where it does not fit.
    const int width = viewport()->width();
    const int left = m_header->sectionPosition(index.column());
    const int cell = m_header->sectionSize(index.column());
    const int offset = horizontalScrollBar()->value();
    // With a viewport 300 wide, offset 0 and a column at 400 that is 100 wide, the right edge lies
    // past 300, so the view scrolls to 200 and the column ends at the right edge.
    if (left - offset < 0 || cell > width)
        horizontalScrollBar()->setValue(left);
    else if (left - offset + cell > width)
        horizontalScrollBar()->setValue(left - width + cell);
}

QModelIndex ListGrid::indexAt(const QPoint &point) const
{
    const int row = rowAt(point.y());
    // logicalIndexAt takes the header's scroll offset into account, as the point's x is in
    // viewport coordinates.
    const int column = m_header->logicalIndexAt(point.x());
    if (row < 0 || column < 0)
        return {};
    return model()->index(row, column, rootIndex());
}

void ListGrid::doItemsLayout()
{
    // The base layout may ask for heights, so they are dropped before it runs.
    forgetHeights();
    QAbstractItemView::doItemsLayout();
}

void ListGrid::reset()
{
    forgetHeights();
    QAbstractItemView::reset();
    // The base reset keeps the old scroll ranges; updateGeometries sets them from the new row
    // count.
    updateGeometries();
}

QModelIndex ListGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = rowCount();
    if (rows == 0)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, 0, rootIndex());
    const int pageRows = qMax(1, verticalScrollBar()->pageStep());
    int row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        row = qMax(0, row - 1);
        break;
    case MoveDown:
    case MoveNext:
        row = qMin(rows - 1, row + 1);
        break;
    case MovePageUp:
        row = qMax(0, row - pageRows);
        break;
    case MovePageDown:
        row = qMin(rows - 1, row + pageRows);
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        // A row is chosen whole: left and right move the columns into view.
        horizontalScrollBar()->triggerAction(cursorAction == MoveLeft
                                                 ? QScrollBar::SliderSingleStepSub
                                                 : QScrollBar::SliderSingleStepAdd);
        // The current item stays, so left and right change neither the row nor the selection.
        return current;
    }
    // The column is kept, so the current cell moves straight up or down.
    return model()->index(row, current.column(), rootIndex());
}

int ListGrid::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int ListGrid::verticalOffset() const
{
    // The pixels of the rows above the top row; -rowY(0) adds the heights of rows 0 to top-1.
    return m_uniform ? topRow() * rowHeight(0) : -rowY(0);
}

bool ListGrid::isIndexHidden(const QModelIndex &index) const
{
    return m_header->isSectionHidden(index.column());
}

void ListGrid::setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command)
{
    const int rows = rowCount();
    const QRect area = rect.normalized();
    // A band reaching above the viewport starts at the top row, and one reaching past the last row
    // ends at the last row. A drag from y -10 to below the list therefore selects from the top row
    // to the end. Whole rows are selected across every column.
    int first = rowAt(qMax(0, area.top()));
    int last = rowAt(area.bottom());
    if (first < 0 && area.top() < 0 && rows > 0)
        first = topRow();
    if (last < 0 && rows > 0 && area.bottom() >= 0)
        last = rows - 1;
    QItemSelection selection;
    if (first >= 0 && last >= first && m_header->count() > 0)
        selection.select(model()->index(first, 0, rootIndex()),
                         model()->index(last, m_header->count() - 1, rootIndex()));
    selectionModel()->select(selection, command);
}

QRegion ListGrid::visualRegionForSelection(const QItemSelection &selection) const
{
    const int top = topRow();
    // The rows in sight end at the row at the viewport's bottom edge, or at the last row when the
    // list ends first.
    const int bottom =
        rowAt(viewport()->height() - 1) < 0 ? rowCount() - 1 : rowAt(viewport()->height() - 1);
    QRegion region;
    for (const QItemSelectionRange &range : selection) {
        const int first = qMax(range.top(), top);
        const int last = qMin(range.bottom(), bottom);
        // Each selection range becomes one full-width band over its rows in sight; ranges outside
        // the page add nothing.
        if (first <= last)
            region += QRect(0, rowY(first), viewport()->width(),
                            rowY(last) + rowHeight(last) - rowY(first));
    }
    return region;
}

void ListGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rows = rowCount();
    const int bottom = event->rect().bottom();
    int y = 0;
    // Rows above the exposed rect are not drawn but still move y on; the loop stops past the
    // rect's bottom or at the last row.
    for (int row = topRow(); row < rows && y <= bottom; ++row) {
        const int height = rowHeight(row);
        if (y + height > event->rect().top())
            drawRow(painter, option, row, y, height);
        y += height;
    }
}

// As a tree view draws a flat row: each cell on the row's panel, then the focus around the
// whole row when all columns show it.
void ListGrid::drawRow(QPainter &painter, const QStyleOptionViewItem &base, int row, int y,
                       int height) const
{
    const QModelIndex current = currentIndex();
    const bool focused = hasFocus() && current.isValid() && current.row() == row;
    const bool enabled = isEnabled();
    const int width = viewport()->width();
    // visualIndexAt gives -1 where no section lies, so the first column is clamped to 0 and the
    // last falls back to the header's last section.
    const int firstVisual = qMax(0, m_header->visualIndexAt(0));
    const int lastVisual = m_header->visualIndexAt(width - 1) < 0
                               ? m_header->count() - 1
                               : m_header->visualIndexAt(width - 1);
    QModelIndex rowIndex;
    for (int visual = firstVisual; visual <= lastVisual; ++visual) {
        const int column = m_header->logicalIndex(visual);
        if (m_header->isSectionHidden(column) || m_header->sectionSize(column) <= 0)
            continue;
        const QModelIndex index = model()->index(row, column, rootIndex());
        // The last cell drawn stands for the row when the focus frame reads whether the row is
        // selected.
        rowIndex = index;
        QStyleOptionViewItem option = base;
        option.rect = QRect(m_header->sectionViewportPosition(column), y,
                            m_header->sectionSize(column), height);
        option.showDecorationSelected = true;
        // The position tells the style whether the cell joins a neighbour, so a row's panels are
        // drawn as one band.
        option.viewItemPosition = m_header->count() == 1 ? QStyleOptionViewItem::OnlyOne
                                  : visual == 0          ? QStyleOptionViewItem::Beginning
                                  : visual == m_header->count() - 1 ? QStyleOptionViewItem::End
                                                                    : QStyleOptionViewItem::Middle;
        if (selectionModel() && selectionModel()->isSelected(index))
            option.state |= QStyle::State_Selected;
        if (enabled) {
            option.state |= QStyle::State_Enabled;
            // Colours follow the view's focus: Active with focus, Inactive without.
            option.palette.setCurrentColorGroup(hasFocus() ? QPalette::Active : QPalette::Inactive);
        } else {
            option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        // Without the whole-row focus, only the current cell carries the focus state.
        if (focused && !m_allColumnsShowFocus && index == current)
            option.state |= QStyle::State_HasFocus;
        QStyleOptionViewItem panel = option;
        // The row panel is drawn without hover; the delegate still gets the option that has it.
        panel.state &= ~QStyle::State_MouseOver;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &panel, &painter, this);
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
    if (focused && m_allColumnsShowFocus && rowIndex.isValid()) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(base);
        focus.state |= QStyle::State_KeyboardFocusChange;
        const QPalette::ColorGroup group = enabled ? QPalette::Normal : QPalette::Disabled;
        focus.backgroundColor = base.palette.color(
            group, selectionModel()->isSelected(rowIndex) ? QPalette::Highlight : QPalette::Window);
        // The frame runs the header's full length from its scrolled-off left edge, so it covers
        // every column, also those out of sight.
        focus.rect = QRect(-m_header->offset(), y, m_header->length(), height);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter);
    }
}

void ListGrid::updateScrollBars()
{
    // The vertical maximum lets the last row sit at the bottom: with 50 rows and 3 on the last
    // page it is 47. The page step is the rows a uniform page holds, or the last page's count
    // otherwise.
    const int rows = rowCount();
    const int lastPage = rowsOnLastPage();
    const int pageRows =
        m_uniform && rows > 0 ? qMax(1, viewport()->height() / rowHeight(0)) : lastPage;
    verticalScrollBar()->setRange(0, qMax(0, rows - lastPage));
    verticalScrollBar()->setPageStep(pageRows);
    verticalScrollBar()->setSingleStep(1);
    const int width = viewport()->width();
    // Horizontal scrolling is in pixels over the header's length, with a single step of a
    // twentieth of the viewport, at least 1.
    horizontalScrollBar()->setRange(0, qMax(0, m_header->length() - width));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setSingleStep(qMax(1, width / 20));
}

void ListGrid::updateGeometries()
{
    if (m_inGeometries)
        return;
    m_inGeometries = true;
    int height = 0;
    if (!m_header->isHidden())
        height = qMin(qMax(m_header->minimumHeight(), m_header->sizeHint().height()),
                      m_header->maximumHeight());
    // The top margin leaves a strip above the viewport, and the header is placed in it, just above
    // the viewport's top.
    setViewportMargins(0, height, 0, 0);
    const QRect area = viewport()->geometry();
    m_header->setGeometry(area.left(), area.top() - height, area.width(), height);
    // QHeaderView::updateGeometries is protected; calling it through the meta-object reaches it by
    // name.
    QMetaObject::invokeMethod(m_header, "updateGeometries");
    updateScrollBars();
    // The header scrolls with the rows so its sections stay over their columns.
    m_header->setOffset(horizontalScrollBar()->value());
    m_inGeometries = false;
    QAbstractItemView::updateGeometries();
}

void ListGrid::scrollContentsBy(int dx, int dy)
{
    // Rows can differ in height, so the viewport is drawn again whole instead of shifted by
    // pixels.
    if (dx != 0)
        m_header->setOffset(horizontalScrollBar()->value());
    if (dx != 0 || dy != 0)
        viewport()->update();
}

void ListGrid::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    // The uniform height comes from row 0, so it is only measured again when rows arrive at the
    // start.
    if (!m_uniform || start == 0)
        forgetHeights();
    updateGeometries();
    viewport()->update();
}

void ListGrid::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                           const QList<int> &roles)
{
    // Without uniform heights, the base handler is skipped and the whole viewport is drawn again
    // after the heights are dropped.
    if (!m_uniform) {
        // A new text may wrap onto another number of lines.
        forgetHeights();
        updateGeometries();
        viewport()->update();
        return;
    }
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void ListGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // The focus is drawn across the row: both rows are drawn again whole.
    viewport()->update(rowRect(previous.row()));
    viewport()->update(rowRect(current.row()));
}

void ListGrid::changeEvent(QEvent *event)
{
    // A new font or style changes the delegate's size hints and the header's height.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        forgetHeights();
        updateGeometries();
    }
    QAbstractItemView::changeEvent(event);
}
