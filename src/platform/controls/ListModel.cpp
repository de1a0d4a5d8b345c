/*
 * Keeps a list's rows as ids: ids below the ListRows count are rows of the ListRows, and higher
 * ids are rows the program added, never reused. Row objects of the ListRows are made only when
 * asked for, and unmade rows are read straight from the ListRows. The shown order is implicit (id
 * equals position) until an insert, remove, sort or arrange makes the model keep it in m_order.
 * Each order change bumps m_orderChanges, which marks the positions cached in rows and the
 * id-to-position table as out of date. Row objects and their cells are placed by hand into block
 * slots that are reused after clear and released only when the model ends.
 */
#include "platform/controls/ListModel.h"

#include "platform/controls/ListRows.h"
#include "platform/controls/ListSort.h"
#include "platform/controls/ListView.h"

#include <algorithm>
#include <numeric>

namespace {

// Slots are made 1024 at a time, and a block is kept until the model is destroyed.
constexpr qsizetype BlockRows = 1024;

// Takes the free slots of blocks in block order, the first one last (it is used first).
template <typename Slot>
void FreeAll(const std::vector<std::unique_ptr<Slot[]>> &blocks, std::vector<Slot *> &free)
{
    // The free list is a stack taken from the back, so pushing the last block first and each
    // block's slots from high to low makes the next takes run block 0 slot 0, slot 1, and so on.
    free.clear();
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) {
        for (qsizetype at = BlockRows - 1; at >= 0; --at)
            free.push_back(block->get() + at);
    }
}

template <typename Slot>
Slot *TakeSlot(std::vector<std::unique_ptr<Slot[]>> &blocks, std::vector<Slot *> &free)
{
    if (free.empty()) {
        // A new block's slots are pushed in reverse so that its slot 0 is taken first.
        blocks.push_back(std::make_unique<Slot[]>(BlockRows));
        Slot *block = blocks.back().get();
        for (qsizetype at = BlockRows - 1; at >= 0; --at)
            free.push_back(block + at);
    }
    Slot *slot = free.back();
    free.pop_back();
    return slot;
}

} // namespace

// Room for one row object, made and ended by the model.
union ListModel::Slot {
    // The empty constructor and destructor leave the ListItem unmade; the model constructs it with
    // placement new and ends it in destroy.
    Slot() {}
    ~Slot() {}
    ListItem item;
};

// Room for the cells a row holds of its own.
union ListModel::CellSlot {
    CellSlot() {}
    ~CellSlot() {}
    ListItem::Cells cells;
};

ListModel::ListModel(ListView &view, QObject *parent) : QAbstractTableModel(parent), m_view(view) {}

// Only live rows are ended here; the blocks then release their memory without running ListItem
// destructors, since the union destructor does nothing.
ListModel::~ListModel()
{
    for (ListItem *item : m_added) {
        if (item)
            destroy(item);
    }
    for (ListItem *item : std::as_const(m_made))
        destroy(item);
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    // Rows held back since the last attachPending are not counted, so the view never asks for
    // them.
    return parent.isValid() ? 0 : static_cast<int>(m_shown);
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    // Only the text is served through data; colours and icons are read through cellColor and
    // smallIcon.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_shown)
        return {};
    return cellText(index.row(), index.column());
}

QVariant ListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_view.columnText(section);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(m_view.columnAlignment(section));
    default:
        return {};
    }
}

Qt::ItemFlags ListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

ListItem *ListModel::existing(qint32 id) const
{
    // A ListRows row that was never made gives nullptr from the hash; a higher id indexes m_added,
    // where a removed row is nullptr.
    if (id < m_rowsCount)
        return m_made.value(id);
    return m_added[size_t(id - m_rowsCount)];
}

ListItem *ListModel::newItem()
{
    return &TakeSlot(m_blocks, m_free)->item;
}

ListItem::Cells *ListModel::newCells()
{
    // Cells are constructed here, while the ListItem slot is handed back unconstructed for the
    // caller's placement new.
    return new (&TakeSlot(m_cellBlocks, m_freeCells)->cells) ListItem::Cells;
}

ListItem &ListModel::make(qint32 id)
{
    if (ListItem *item = existing(id))
        return *item;
    ListItem *item = new (newItem()) ListItem(m_view, id);
    m_made.insert(id, item);
    return *item;
}

ListItem &ListModel::at(qsizetype position)
{
    ListItem &item = make(idAt(position));
    // Recording the position with the current order count lets positionOf answer without a search
    // until the order changes.
    item.m_place = qint32(position);
    item.m_placeChanges = m_orderChanges;
    return item;
}

ListItem *ListModel::itemOf(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != this || index.row() >= m_shown)
        return nullptr;
    return &at(index.row());
}

qsizetype ListModel::positionOf(const ListItem &item) const
{
    // A row got through at(5) while m_orderChanges is 7 reports 5 until a remove or sort moves the
    // count to 8; then it is looked for again.
    if (item.m_placeChanges != m_orderChanges) {
        item.m_place = qint32(positionOfId(item.m_id));
        item.m_placeChanges = m_orderChanges;
    }
    return item.m_place;
}

void ListModel::orderChanged()
{
    ++m_orderChanges;
    m_positionsKnown = false;
    m_lookups = 0;
}

qsizetype ListModel::positionOfId(qint32 id) const
{
    // With an implicit order, an id is its own position.
    if (m_identity)
        return id;
    // A few rows are looked for in the order itself; for more, where every row stands is made
    // once, rather than the whole order walked for each.
    constexpr int LookupsBeforeTable = 8;
    // After an order change, the first 8 lookups scan the order; the ninth builds the table, so
    // positions for 100 rows after a sort cost 8 scans and one table rather than 100 scans.
    if (!m_positionsKnown && ++m_lookups <= LookupsBeforeTable) {
        const auto found = std::find(m_order.begin(), m_order.end(), id);
        return found == m_order.end() ? -1 : found - m_order.begin();
    }
    if (!m_positionsKnown) {
        // The table covers every id ever given; removed ids stay -1.
        m_positions.assign(size_t(m_rowsCount) + m_added.size(), -1);
        for (size_t position = 0; position < m_order.size(); ++position)
            m_positions[size_t(m_order[position])] = qint32(position);
        m_positionsKnown = true;
    }
    return m_positions[size_t(id)];
}

QModelIndex ListModel::indexOf(const ListItem &item, int column) const
{
    const qsizetype position = positionOf(item);
    // A held-back row, or one no longer in the order, gives an invalid index.
    return position >= 0 && position < m_shown ? index(static_cast<int>(position), column)
                                               : QModelIndex();
}

QString ListModel::cellText(qsizetype position, int column) const
{
    const qint32 id = idAt(position);
    // A made row answers from its own cells.
    if (const ListItem *item = existing(id))
        return item->cellText(column);
    return m_rows->Text(id, column);
}

std::optional<QStringView> ListModel::cellView(qsizetype position, int column) const
{
    const qint32 id = idAt(position);
    // A row the program added has no text in the ListRows.
    if (id >= m_rowsCount)
        return std::nullopt;
    // m_ownTexts is set once some ListRows row has taken its texts over; until then, the row
    // object is not looked for.
    if (m_ownTexts) {
        if (const ListItem *item = existing(id); item && item->owns(ListItem::OwnTexts))
            return std::nullopt;
    }
    return m_rows->TextView(id, column);
}

std::optional<QColor> ListModel::cellColor(qsizetype position, int column) const
{
    const qint32 id = idAt(position);
    if (const ListItem *item = existing(id))
        return item->shownColorOf(column);
    // No colour from the ListRows means the cell is drawn in the list's colour.
    if (const std::optional<OleColor> color = m_rows->ForeColor(id, column))
        return ToQColor(*color);
    return std::nullopt;
}

QPixmap ListModel::smallIcon(qsizetype position) const
{
    const qint32 id = idAt(position);
    if (const ListItem *item = existing(id))
        return item->smallIconPicture();
    return pictureOf(m_rows->SmallIcon(id));
}

QPixmap ListModel::pictureOf(const QString &key) const
{
    if (key.isEmpty())
        return {};
    const auto known = m_pictures.constFind(key);
    if (known != m_pictures.cend())
        return *known;
    const std::optional<StdPicture> picture = m_view.findSmallIcon(key);
    // A key the image list lacks is cached as an empty pixmap, so findSmallIcon is asked once per
    // key until clear.
    return *m_pictures.insert(key, picture ? picture->pixmap() : QPixmap());
}

ListItem &ListModel::append(const QString &text, const QString &key)
{
    // m_added keeps a nullptr for each removed row, so ids are not reused: with 100 ListRows rows
    // and 3 added, one of them removed, the next id is 103.
    const auto id = qint32(m_rowsCount + qsizetype(m_added.size()));
    ListItem *item = new (newItem()) ListItem(m_view, id, text, key, newCells());
    m_added.push_back(item);
    // While the order is implicit, the new id equals the count, so no entry is needed.
    if (!m_identity) {
        m_order.push_back(id);
        // The rows before it keep their places; only the table of places lacks the new row.
        m_positionsKnown = false;
    }
    // m_shown is left alone: the row is held back until attachPending.
    ++m_count;
    return *item;
}

ListItem &ListModel::insert(qsizetype position, const QString &text, const QString &key)
{
    // Joining the held-back rows first keeps `position` and beginInsertRows counted against the
    // rows the view knows.
    attachPending();
    // A row put between others breaks id order, so the order must be listed.
    ownOrder();
    const auto id = qint32(m_rowsCount + qsizetype(m_added.size()));
    ListItem *item = new (newItem()) ListItem(m_view, id, text, key, newCells());
    beginInsertRows(QModelIndex(), static_cast<int>(position), static_cast<int>(position));
    m_added.push_back(item);
    m_order.insert(m_order.begin() + position, id);
    ++m_count;
    ++m_shown;
    orderChanged();
    endInsertRows();
    return *item;
}

void ListModel::destroy(ListItem *item)
{
    // Only rows that hold cells have a cell slot to give back.
    if (ListItem::Cells *cells = item->m_cells) {
        cells->~Cells();
        m_freeCells.push_back(reinterpret_cast<CellSlot *>(cells));
    }
    item->~ListItem();
    m_free.push_back(reinterpret_cast<Slot *>(item));
}

void ListModel::ownOrder()
{
    if (!m_identity)
        return;
    // With 4 rows the listed order becomes 0, 1, 2, 3, which is valid because an implicit order
    // has nothing removed.
    m_order.resize(size_t(m_count));
    std::iota(m_order.begin(), m_order.end(), 0);
    m_identity = false;
}

void ListModel::remove(qsizetype position)
{
    // A held-back row is removed without telling the view.
    const bool shown = position < m_shown;
    if (shown)
        beginRemoveRows(QModelIndex(), static_cast<int>(position), static_cast<int>(position));
    // The order must be listed before the id at `position` is read.
    ownOrder();
    const qint32 id = m_order[size_t(position)];
    if (ListItem *item = existing(id)) {
        destroy(item);
        // Added rows leave a nullptr so that later ids still index m_added.
        if (id < m_rowsCount)
            m_made.remove(id);
        else
            m_added[size_t(id - m_rowsCount)] = nullptr;
    }
    // Without this, Find could still resolve the key to the removed row; the table is touched only
    // once it has been read.
    if (id < m_rowsCount && m_rowKeysRead)
        m_rowKeys.remove(m_rows->Key(id).toCaseFolded());
    m_order.erase(m_order.begin() + position);
    --m_count;
    orderChanged();
    if (shown) {
        --m_shown;
        endRemoveRows();
    }
}

void ListModel::clear()
{
    beginResetModel();
    for (ListItem *item : m_added) {
        if (item)
            destroy(item);
    }
    for (ListItem *item : std::as_const(m_made))
        destroy(item);
    m_added.clear();
    m_made.clear();
    // The next fill takes the slots in the order of their blocks.
    FreeAll(m_blocks, m_free);
    FreeAll(m_cellBlocks, m_freeCells);
    // Drops this model's share of the ListRows.
    m_rows.reset();
    m_rowsCount = 0;
    m_order.clear();
    m_identity = true;
    m_count = 0;
    orderChanged();
    m_rowKeys.clear();
    m_rowKeysRead = false;
    m_ownTexts = false;
    // m_lastColor is reset with the table so that colorIndex does not reuse an index the table no
    // longer holds.
    m_colors.clear();
    m_lastColor = 0;
    m_pictures.clear();
    m_shown = 0;
    endResetModel();
}

void ListModel::setRows(std::shared_ptr<const ListRows> rows)
{
    // clear announces its own reset; the new rows are then announced as one insertion.
    clear();
    // Null or empty rows leave the model empty.
    if (!rows || rows->Count() == 0)
        return;
    beginInsertRows(QModelIndex(), 0, rows->Count() - 1);
    m_rows = std::move(rows);
    m_rowsCount = m_rows->Count();
    m_count = m_rowsCount;
    m_shown = m_count;
    endInsertRows();
}

qint32 ListModel::idOfKey(const QString &foldedKey)
{
    if (!m_rows)
        return -1;
    if (!m_rowKeysRead) {
        m_rowKeys.reserve(m_rowsCount);
        for (qint32 id = 0; id < m_rowsCount; ++id) {
            // Empty keys are not entered; when two rows share a key, QHash::insert keeps the later
            // id.
            if (const QString key = m_rows->Key(id); !key.isEmpty())
                m_rowKeys.insert(key.toCaseFolded(), id);
        }
        m_rowKeysRead = true;
    }
    return m_rowKeys.value(foldedKey, -1);
}

ListItem *ListModel::rowOfKey(const QString &foldedKey)
{
    const qint32 id = idOfKey(foldedKey);
    return id < 0 ? nullptr : &make(id);
}

quint16 ListModel::colorIndex(OleColor color)
{
    // A colour of its own shows as itself, so it is found without being converted; a system
    // colour shows as the desktop's colour now, which may differ from when it was last set.
    const bool fixed = !IsSystemColor(color);
    // A list is filled a cell at a time, most cells in the colour of the cell before.
    if (fixed && m_lastColor != 0 && m_colors[m_lastColor - 1].color == color)
        return m_lastColor;
    // A system colour is matched on both its number and the colour it shows now, so after the
    // desktop's colour changes it gets a new entry while earlier cells keep the colour they were
    // set with.
    const QColor shown = fixed ? QColor() : ToQColor(color);
    for (size_t at = 0; at < m_colors.size(); ++at) {
        if (m_colors[at].color == color && (fixed || m_colors[at].shown == shown))
            return m_lastColor = static_cast<quint16>(at + 1);
    }
    m_colors.push_back({color, fixed ? ToQColor(color) : shown});
    // Indexes count from 1 so that 0 can mean no colour.
    return m_lastColor = static_cast<quint16>(m_colors.size());
}

void ListModel::attachPending()
{
    if (!hasPending())
        return;
    // With 10 rows shown and 15 in all, rows 10 to 14 join in one insertion.
    beginInsertRows(QModelIndex(), static_cast<int>(m_shown), static_cast<int>(size() - 1));
    m_shown = size();
    endInsertRows();
}

void ListModel::setColumnCount(int columns)
{
    // The model keeps at least one column.
    columns = qMax(1, columns);
    if (columns > m_columns) {
        beginInsertColumns(QModelIndex(), m_columns, columns - 1);
        m_columns = columns;
        endInsertColumns();
    } else if (columns < m_columns) {
        beginRemoveColumns(QModelIndex(), columns, m_columns - 1);
        m_columns = columns;
        endRemoveColumns();
    }
}

void ListModel::cellChanged(const ListItem &item, int column)
{
    if (column >= m_columns)
        return;
    const qsizetype position = positionOf(item);
    // Held-back rows and removed rows send no signal.
    if (position >= 0 && position < m_shown) {
        const QModelIndex cell = index(static_cast<int>(position), column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

template <typename Change> void ListModel::keepPlaces(Change &&change)
{
    // A layout change, rather than a reset, lets the view keep its selection and current row on
    // the same rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<qint32> ids;
    ids.reserve(size_t(before.size()));
    for (const QModelIndex &index : before)
        ids.push_back(index.row() < m_shown ? idAt(index.row()) : -1);

    change();
    orderChanged();

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype at = 0; at < before.size(); ++at) {
        const qint32 id = ids[size_t(at)];
        after.append(id < 0 ? QModelIndex()
                            : index(static_cast<int>(positionOfId(id)), before[at].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListModel::sortRows(int column, bool descending)
{
    attachPending();
    // Held-back rows are joined first so that the sort covers them.
    if (m_count < 2)
        return;
    // Rows of the ListRows alone, their texts their own: the rows sort them, by their keys.
    const bool byRows = m_rows && !m_ownTexts &&
                        std::all_of(m_added.begin(), m_added.end(),
                                    [](const ListItem *item) { return item == nullptr; });
    // A ListRows that reports itself already in order needs no layout change.
    if (byRows && m_identity && m_rows->InOrder(column, descending))
        return;
    keepPlaces([&] {
        ownOrder();
        const std::span<qint32> order(m_order);
        // Only the ListRows know the texts they keep, so they sort the order themselves.
        if (byRows)
            m_rows->Sort(order, column, descending);
        else
            ListSort::ByText(
                order,
                [&](qint32 id) {
                    const ListItem *item = existing(id);
                    // Made rows are asked for their text, and unmade rows are read from the
                    // ListRows.
                    return item ? item->cellText(column) : m_rows->Text(id, column);
                },
                descending);
    });
}

void ListModel::arrange(const std::vector<ListItem *> &first)
{
    attachPending();
    ownOrder();
    // `placed` is indexed by id across every id given, removed ones included.
    std::vector<bool> placed(size_t(m_rowsCount) + m_added.size(), false);
    std::vector<qint32> order;
    order.reserve(m_order.size());
    for (const ListItem *item : first) {
        auto &&seen = placed[size_t(item->m_id)];
        // A row named twice keeps its first place: first = [C, A, C] over [A, B, C, D] gives C, A,
        // B, D.
        if (!seen)
            order.push_back(item->m_id);
        seen = true;
    }
    for (const qint32 id : m_order) {
        if (!placed[size_t(id)])
            order.push_back(id);
    }
    // A reset rather than a layout change, so the view drops its selection.
    beginResetModel();
    m_order = std::move(order);
    orderChanged();
    endResetModel();
}
