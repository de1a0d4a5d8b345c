/*
 * Builds the report-style list on a tree view, with a model for the rows and a delegate that draws
 * them, and turns the view's signals into ItemClick and ColumnClick. Row and sort changes do not
 * sort at once. rowsChanged marks a sort as due and queues one zero-delay timer, and methods that
 * read row positions call ensureSorted first. cellsChanged batches repaints the same way.
 * m_changingByCode marks selection changes made by code, so they raise no ItemClick.
 */
#include "platform/controls/ListView.h"

#include "platform/controls/ListGrid.h"
#include "platform/controls/ListModel.h"
#include "platform/controls/ListViewDelegate.h"
#include "platform/controls/Twips.h"
#include "platform/controls/VbError.h"
#include "platform/controls/WidestCell.h"

#include <algorithm>

#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelection>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

// Vertical centring applies in every case, and any value other than right or centre is taken as
// left.
Qt::Alignment ColumnAlignment(qint16 alignment)
{
    switch (alignment) {
    case lvwColumnRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    case lvwColumnCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

} // namespace

// m_grid must stay declared before m_model and m_delegate, because both are built from it in this
// list.
ListView::ListView(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_grid(new ListGrid(containerArea())),
      m_model(new ListModel(*this, m_grid)), m_delegate(new ListViewDelegate(*this, m_grid))
{
    initColors(vbWindowBackground, vbWindowText);
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(m_delegate);
    // One shared row height spares the tree from measuring every row. setWordWrap turns it off.
    m_grid->setUniformRowHeights(true);
    // With single selection of whole rows and no editing in place, setMultiSelect later switches
    // to NoSelection.
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAllColumnsShowFocus(m_fullRowSelect);
    m_grid->header()->setStretchLastSection(false);
    m_grid->header()->setMinimumSectionSize(0);
    m_grid->header()->setSectionsClickable(true);

    connect(m_grid, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (ListItem *item = m_model->itemOf(index))
            emit ItemClick(item);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ListView::currentRowChanged);
    connect(m_grid->header(), &QHeaderView::sectionResized, this, [this] {
        // Wrapped rows change height when a column's width changes, so the layout is redone.
        if (m_wordWrap)
            m_grid->doItemsLayout();
    });
    connect(m_grid->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Sections past the ColumnHeaders raise nothing. The collection counts from 1, so section
        // 0 is column 1.
        if (section < m_columns.Count())
            emit ColumnClick(&m_columns.Item(static_cast<qint16>(section + 1)));
    });
    attachWidget(m_grid);
    watchWidget(m_grid->viewport());
    setHideSelection(m_hideSelection);
}

ListView::~ListView() = default;

// The keyboard moves the current row without a click; a mouse press moves it too, but the
// click that follows reports it.
void ListView::currentRowChanged(const QModelIndex &current)
{
    // With several rows selected by the program a move of the current row chooses nothing.
    if (m_multiSelect || m_changingByCode || QGuiApplication::mouseButtons() != Qt::NoButton)
        return;
    // Reached only for keyboard moves in single selection that the program did not make.
    if (ListItem *item = m_model->itemOf(current))
        emit ItemClick(item);
}

ListItem *ListView::SelectedItem() const
{
    // The first selected row, found without listing every selected cell.
    const QItemSelection selected = m_grid->selectionModel()->selection();
    // In single selection the first range is the one row. With several ranges selected by code, it
    // is the top row of the first range.
    return selected.isEmpty() ? nullptr : m_model->itemOf(selected.first().topLeft());
}

void ListView::setSelectedItem(ListItem *item)
{
    // Selecting goes through the item. Null clears the selection under the by-code flag.
    if (item) {
        item->setSelected(true);
        return;
    }
    QScopedValueRollback<bool> byCode(m_changingByCode, true);
    m_grid->clearSelection();
}

void ListView::setSorted(bool sorted)
{
    // Turning Sorted on only marks a sort as due, and the queued settle or the next ensureSorted
    // carries it out.
    m_sorted = sorted;
    rowsChanged();
}

void ListView::setSortKey(qint16 key)
{
    if (key < 0)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".SortKey"));
    m_sortKey = key;
    rowsChanged();
}

void ListView::setSortOrder(qint16 order)
{
    if (order != lvwAscending && order != lvwDescending)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".SortOrder"));
    m_sortOrder = order;
    rowsChanged();
}

void ListView::setFullRowSelect(bool fullRow)
{
    m_fullRowSelect = fullRow;
    m_grid->setAllColumnsShowFocus(fullRow);
}

void ListView::setMultiSelect(bool multiSelect)
{
    m_multiSelect = multiSelect;
    // With NoSelection a click selects nothing, while selections made through the selection model
    // still apply.
    m_grid->setSelectionMode(multiSelect ? QAbstractItemView::NoSelection
                                         : QAbstractItemView::SingleSelection);
}

void ListView::SelectItems(const QList<ListItem *> &items, bool selected)
{
    // Pending rows and a due sort are settled first, so the row numbers found are current.
    ensureSorted();
    QScopedValueRollback<bool> byCode(m_changingByCode, true);
    QList<int> rows;
    rows.reserve(items.size());
    for (const ListItem *item : items)
        rows.append(m_model->indexOf(*item).row());
    // Sorting brings adjacent rows together, and the <= test also absorbs duplicates: rows 3, 4,
    // 4, 5, 9 make the ranges 3-5 and 9.
    std::sort(rows.begin(), rows.end());
    // Neighbouring rows make one range: the selection then holds a few ranges, not a row each.
    QItemSelection selection;
    for (qsizetype first = 0; first < rows.size();) {
        qsizetype last = first;
        while (last + 1 < rows.size() && rows.at(last + 1) <= rows.at(last) + 1)
            ++last;
        // Column 0 is enough, because the Rows flag widens each range to whole rows.
        selection.select(m_model->index(rows.at(first), 0), m_model->index(rows.at(last), 0));
        first = last + 1;
    }
    m_grid->selectionModel()->select(
        selection, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) |
                       QItemSelectionModel::Rows);
}

ListItem *ListView::GetFirstVisible() const
{
    ensureSorted();
    return m_model->itemOf(m_grid->indexAt(QPoint(0, 0)));
}

void ListView::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    applyColors();
}

bool ListView::HideColumnHeaders() const
{
    return m_grid->isHeaderHidden();
}

void ListView::setHideColumnHeaders(bool hide)
{
    m_grid->setHeaderHidden(hide);
}

void ListView::setSmallIcons(ImageList *images)
{
    m_smallIcons = images;
    // The height is that of the tallest picture in the image list when it is set. No list, or an
    // empty one, gives 0.
    int height = 0;
    for (qint16 position = 1; images && position <= images->Count(); ++position)
        height = qMax(height,
                      qRound(images->Picture(position).pixmap().deviceIndependentSize().height()));
    m_delegate->setRowHeight(height);
    // The rows share one height, measured once; a new height has to be measured again.
    m_grid->doItemsLayout();
}

void ListView::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    m_grid->setWordWrap(wrap);
    m_grid->setTextElideMode(wrap ? Qt::ElideNone : Qt::ElideRight);
    // Wrapped rows differ in height, and a column of another width wraps anew.
    m_grid->setUniformRowHeights(!wrap);
    m_grid->doItemsLayout();
}

void ListView::SizeColumnsToContent()
{
    ensureSorted();
    QStyleOptionViewItem option;
    m_grid->initViewItemOption(&option);
    const std::shared_ptr<TextWidthBound> bounds = TextWidthBound::Of(option.font);
    const int rows = m_model->rowCount();
    for (qint16 index = 1; index <= m_columns.Count(); ++index) {
        ColumnHeader &column = m_columns.Item(index);
        if (column.Width() <= 0)
            continue;
        const int section = index - 1;
        // A cell's width follows from its text and picture alone.
        WidestCell widest(
            m_wordWrap ? nullptr : bounds.get(),
            [&](int row) { return m_model->cellText(row, section); },
            [&](int row) {
                return m_delegate->sizeHint(option, m_model->index(row, section)).width();
            });
        for (int row = 0; row < rows; ++row) {
            // Only column 0 passes a picture, as its cache key; other columns pass 0.
            const qint64 picture = section == 0 ? m_model->smallIcon(row).cacheKey() : 0;
            // Text the rows keep is passed as a view without a copy. Otherwise the cell's text is
            // written for it.
            if (const std::optional<QStringView> kept = m_model->cellView(row, section))
                widest.addKept(row, *kept, picture);
            else
                widest.add(row, m_model->cellText(row, section), picture);
        }
        // The width is the larger of the header's own hint and the widest cell, stored in twips.
        column.setWidth(
            PixelsToTwips(qMax(m_grid->header()->sectionSizeHint(section), widest.width())));
    }
}

StdPicture ListView::smallIcon(const QString &key) const
{
    if (!m_smallIcons)
        RaiseVbError(VbError::ElementNotFound, Name() + QStringLiteral(".SmallIcons"));
    return m_smallIcons->Picture(key);
}

std::optional<StdPicture> ListView::findSmallIcon(const QString &key) const
{
    return m_smallIcons ? m_smallIcons->Find(key) : std::nullopt;
}

void ListView::applyColors()
{
    setPaletteColors({QPalette::Base}, {QPalette::Text}, false);
    if (!m_grid)
        return;
    QPalette palette = m_grid->palette();
    // With HideSelection the inactive highlight takes the base and text colours, so an unfocused
    // list shows no selection. Without it, the inactive highlight copies the active one.
    const QPalette::ColorGroup shown = m_hideSelection ? QPalette::Inactive : QPalette::Active;
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(shown, m_hideSelection ? QPalette::Base : QPalette::Highlight));
    palette.setColor(
        QPalette::Inactive, QPalette::HighlightedText,
        palette.color(shown, m_hideSelection ? QPalette::Text : QPalette::HighlightedText));
    m_grid->setPalette(palette);
}

void ListView::columnsChanged()
{
    const qint16 count = m_columns.Count();
    m_model->setColumnCount(count);
    m_model->headersChanged();
    // Widths are set after the model has its new column count, so every section exists by then.
    for (qint16 index = 1; index <= count; ++index)
        m_grid->header()->resizeSection(index - 1, TwipsToPixels(m_columns.Item(index).Width()));
    cellsChanged();
}

QString ListView::columnText(int column) const
{
    const auto at = static_cast<size_t>(column);
    // A negative column converts to a huge index and so also gets empty text.
    return at < m_columns.m_headers.size() ? m_columns.m_headers[at]->Text() : QString();
}

Qt::Alignment ListView::columnAlignment(int column) const
{
    const auto at = static_cast<size_t>(column);
    // Column 0 is always left-aligned, whatever its header says.
    return ColumnAlignment(column > 0 && at < m_columns.m_headers.size()
                               ? m_columns.m_headers[at]->Alignment()
                               : lvwColumnLeft);
}

// One repaint for a whole run of changes: filling a list sets thousands of colours.
void ListView::cellsChanged()
{
    // Changes made before the timer runs share the repaint already queued.
    if (m_repaintPending)
        return;
    m_repaintPending = true;
    // The zero-delay timer runs once control returns to the event loop. With m_grid as its
    // context, it is dropped if the grid is destroyed first.
    QTimer::singleShot(0, m_grid, [this] {
        m_repaintPending = false;
        m_grid->viewport()->update();
    });
}

void ListView::rowsChanged()
{
    // Any text change may break the order of a sorted list, so a sort is marked as due even when
    // the sort column did not change.
    if (m_sorted)
        m_sortPending = true;
    // Nothing happens when nothing is due or a settle is already queued, so one timer settles a
    // whole run of changes.
    if (m_settlePending || !(m_sortPending || m_model->hasPending()))
        return;
    m_settlePending = true;
    QTimer::singleShot(0, m_grid, [this] {
        m_settlePending = false;
        ensureSorted();
    });
}

void ListView::ensureSorted() const
{
    // The flag is held while rows are attached and sorted, so any current-row moves they cause
    // raise no ItemClick.
    QScopedValueRollback<bool> byCode(m_changingByCode, true);
    m_model->attachPending();
    if (!m_sortPending)
        return;
    // The flag is cleared before sorting. SortKey and SortOrder are read only now, so every change
    // made before the settle applies.
    m_sortPending = false;
    if (m_sorted)
        m_model->sortRows(m_sortKey, m_sortOrder == lvwDescending);
}
