#include "platform/controls/ListModel.h"

#include "platform/controls/ListItem.h"
#include "platform/controls/ListView.h"

#include <algorithm>
#include <array>

namespace {

constexpr qsizetype BlockRows = 1024;

// A row's text to sort by, with its first units packed into numbers that order as the texts do
// (a unit's 16 bits each, missing units as 0).
struct SortKey
{
    static constexpr qsizetype UnitsPerWord = 4;
    static constexpr qsizetype Words = 3;

    std::array<quint64, Words> prefix;
    QString text;
    ListItem *item;

    static SortKey of(QString text, ListItem *item)
    {
        SortKey key{{}, std::move(text), item};
        const qsizetype units = qMin(key.text.size(), Words * UnitsPerWord);
        for (qsizetype at = 0; at < units; ++at)
            key.prefix[size_t(at / UnitsPerWord)] |=
                quint64(key.text.at(at).unicode()) << (16 * (UnitsPerWord - 1 - at % UnitsPerWord));
        return key;
    }

    // The order of QString's operator< on the texts.
    bool before(const SortKey &other) const
    {
        if (prefix != other.prefix)
            return prefix < other.prefix;
        // Equal so far: texts that end within the prefix differ only in length.
        constexpr qsizetype PrefixUnits = Words * UnitsPerWord;
        if (text.size() <= PrefixUnits && other.text.size() <= PrefixUnits)
            return text.size() < other.text.size();
        return text < other.text;
    }
};

} // namespace

// Room for one row, made and ended by the model.
union ListModel::Slot {
    Slot() {}
    ~Slot() {}
    ListItem item;
};

ListModel::ListModel(const ListView &view, QObject *parent)
    : QAbstractTableModel(parent), m_view(view)
{}

ListModel::~ListModel()
{
    for (ListItem *item : m_rows)
        item->~ListItem();
}

int ListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown);
}

int ListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant ListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    const ListItem *item = itemOf(index);
    return item ? QVariant(item->cellText(index.column())) : QVariant();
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

ListItem *ListModel::itemOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= m_shown)
        return nullptr;
    return m_rows[static_cast<size_t>(index.row())];
}

QModelIndex ListModel::indexOf(const ListItem &item, int column) const
{
    return item.m_row < m_shown ? index(static_cast<int>(item.m_row), column) : QModelIndex();
}

ListItem *ListModel::make(ListView &view, const QString &text, const QString &key)
{
    if (m_free.empty()) {
        m_blocks.push_back(std::make_unique<Slot[]>(BlockRows));
        Slot *block = m_blocks.back().get();
        for (qsizetype at = BlockRows - 1; at >= 0; --at)
            m_free.push_back(block + at);
    }
    auto *item = new (&m_free.back()->item) ListItem(view, text, key);
    m_free.pop_back();
    return item;
}

ListItem &ListModel::append(ListView &view, const QString &text, const QString &key)
{
    ListItem *item = make(view, text, key);
    item->m_row = size();
    m_rows.push_back(item);
    return *item;
}

ListItem &ListModel::insert(ListView &view, qsizetype row, const QString &text, const QString &key)
{
    attachPending();
    ListItem *item = make(view, text, key);
    beginInsertRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    m_rows.insert(m_rows.begin() + row, item);
    renumber(row);
    ++m_shown;
    endInsertRows();
    return *item;
}

void ListModel::destroy(ListItem *item)
{
    item->~ListItem();
    m_free.push_back(reinterpret_cast<Slot *>(item));
}

quint16 ListModel::colorIndex(OleColor color)
{
    // A colour of its own shows as itself, so it is found without being converted; a system
    // colour shows as the desktop's colour now, which may differ from when it was last set.
    const bool fixed = !IsSystemColor(color);
    // A list is filled a cell at a time, most cells in the colour of the cell before.
    if (fixed && m_lastColor != 0 && m_colors[m_lastColor - 1].color == color)
        return m_lastColor;
    const QColor shown = fixed ? QColor() : ToQColor(color);
    for (size_t at = 0; at < m_colors.size(); ++at) {
        if (m_colors[at].color == color && (fixed || m_colors[at].shown == shown))
            return m_lastColor = static_cast<quint16>(at + 1);
    }
    m_colors.push_back({color, fixed ? ToQColor(color) : shown});
    return m_lastColor = static_cast<quint16>(m_colors.size());
}

void ListModel::attachPending()
{
    if (!hasPending())
        return;
    beginInsertRows(QModelIndex(), static_cast<int>(m_shown), static_cast<int>(size() - 1));
    m_shown = size();
    endInsertRows();
}

void ListModel::remove(qsizetype row)
{
    const bool shown = row < m_shown;
    if (shown)
        beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    destroy(m_rows[static_cast<size_t>(row)]);
    m_rows.erase(m_rows.begin() + row);
    renumber(row);
    if (shown) {
        --m_shown;
        endRemoveRows();
    }
}

void ListModel::clear()
{
    beginResetModel();
    for (ListItem *item : m_rows)
        item->~ListItem();
    m_rows.clear();
    // The next fill takes the slots in the order of their blocks.
    m_free.clear();
    for (auto block = m_blocks.rbegin(); block != m_blocks.rend(); ++block) {
        for (qsizetype at = BlockRows - 1; at >= 0; --at)
            m_free.push_back(block->get() + at);
    }
    m_colors.clear();
    m_lastColor = 0;
    m_shown = 0;
    endResetModel();
}

void ListModel::setColumnCount(int columns)
{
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
    if (item.m_row < m_shown && column < m_columns) {
        const QModelIndex cell = index(static_cast<int>(item.m_row), column);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    }
}

void ListModel::renumber(qsizetype from)
{
    for (qsizetype row = from; row < size(); ++row)
        m_rows[static_cast<size_t>(row)]->m_row = row;
}

void ListModel::sortRows(int column, bool descending)
{
    attachPending();
    // The texts are folded once rather than at every comparison: a sort compares many times more
    // often than it has rows. Each key travels with its row and starts with the text's first
    // units, so that most comparisons read the key alone, not texts spread over the heap.
    std::vector<SortKey> keys;
    keys.reserve(m_rows.size());
    for (ListItem *row : m_rows)
        keys.push_back(SortKey::of(row->cellText(column).toCaseFolded(), row));
    const auto byKey = [descending](const SortKey &left, const SortKey &right) {
        return descending ? right.before(left) : left.before(right);
    };
    if (std::is_sorted(keys.begin(), keys.end(), byKey))
        return;
    std::stable_sort(keys.begin(), keys.end(), byKey);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<const ListItem *> itemsBefore;
    itemsBefore.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex &index : before)
        itemsBefore.push_back(itemOf(index));

    for (size_t row = 0; row < keys.size(); ++row)
        m_rows[row] = keys[row].item;
    renumber(0);

    QModelIndexList after;
    after.reserve(before.size());
    for (qsizetype at = 0; at < before.size(); ++at) {
        const ListItem *item = itemsBefore[static_cast<size_t>(at)];
        after.append(item ? indexOf(*item, before[at].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ListModel::arrange(const std::vector<ListItem *> &first)
{
    attachPending();
    std::vector<bool> placed(m_rows.size(), false);
    std::vector<ListItem *> rows;
    rows.reserve(m_rows.size());
    for (ListItem *item : first) {
        auto &&seen = placed[static_cast<size_t>(item->m_row)];
        if (!seen)
            rows.push_back(item);
        seen = true;
    }
    for (ListItem *item : m_rows) {
        if (!placed[static_cast<size_t>(item->m_row)])
            rows.push_back(item);
    }
    beginResetModel();
    m_rows = std::move(rows);
    renumber(0);
    endResetModel();
}
