#include "platform/controls/ListModel.h"

#include "platform/controls/ListItem.h"
#include "platform/controls/ListView.h"

#include <algorithm>
#include <numeric>

ListModel::ListModel(const ListView &view, QObject *parent)
    : QAbstractTableModel(parent), m_view(view)
{}

ListModel::~ListModel() = default;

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
    return m_rows[static_cast<size_t>(index.row())].get();
}

QModelIndex ListModel::indexOf(const ListItem &item, int column) const
{
    return item.m_row < m_shown ? index(static_cast<int>(item.m_row), column) : QModelIndex();
}

ListItem &ListModel::append(std::unique_ptr<ListItem> item)
{
    item->m_row = size();
    m_rows.push_back(std::move(item));
    return *m_rows.back();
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
    m_rows.clear();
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
    // often than it has rows.
    std::vector<QString> keys;
    keys.reserve(m_rows.size());
    for (const auto &row : m_rows)
        keys.push_back(row->cellText(column).toCaseFolded());
    std::vector<qsizetype> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    const auto byKey = [&keys, descending](qsizetype a, qsizetype b) {
        const QString &left = keys[static_cast<size_t>(a)];
        const QString &right = keys[static_cast<size_t>(b)];
        return descending ? right < left : left < right;
    };
    if (std::is_sorted(order.begin(), order.end(), byKey))
        return;
    std::stable_sort(order.begin(), order.end(), byKey);

    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<const ListItem *> itemsBefore;
    itemsBefore.reserve(static_cast<size_t>(before.size()));
    for (const QModelIndex &index : before)
        itemsBefore.push_back(itemOf(index));

    std::vector<std::unique_ptr<ListItem>> sorted;
    sorted.reserve(m_rows.size());
    for (const qsizetype from : order)
        sorted.push_back(std::move(m_rows[static_cast<size_t>(from)]));
    m_rows = std::move(sorted);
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
