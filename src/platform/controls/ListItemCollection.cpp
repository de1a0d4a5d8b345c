#include "platform/controls/ListItemCollection.h"

#include "platform/controls/ListView.h"
#include "platform/controls/VbError.h"

#include <QScopedValueRollback>
#include <QTreeWidget>

namespace {

constexpr int ItemRole = Qt::UserRole + 1;

// Rows compare by the text of the sort column, ignoring case.
class ListRow : public QTreeWidgetItem
{
public:
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return QString::compare(text(column), other.text(column), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

ListItem &ListItemCollection::Add(const QString &text, const QString &key)
{
    for (const auto &item : m_items) {
        if (!key.isEmpty() && item->Key().compare(key, Qt::CaseInsensitive) == 0)
            RaiseVbError(VbError::KeyNotUnique, key);
    }
    auto *row = new ListRow;
    row->setText(0, text);
    std::unique_ptr<ListItem> item(new ListItem(m_view, row, key));
    row->setData(0, ItemRole, QVariant::fromValue(reinterpret_cast<quintptr>(item.get())));
    m_view.alignRow(row);
    {
        QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
        m_view.tree()->addTopLevelItem(row);
    }
    m_items.push_back(std::move(item));
    m_view.rowsChanged();
    return *m_items.back();
}

ListItem &ListItemCollection::Item(qint32 index)
{
    if (index < 1 || index > Count())
        RaiseVbError(VbError::IndexOutOfBounds, QStringLiteral("ListItems(%1)").arg(index));
    m_view.ensureSorted();
    return *itemOf(m_view.tree()->topLevelItem(index - 1));
}

ListItem &ListItemCollection::Item(const QString &key)
{
    for (const auto &item : m_items) {
        if (!key.isEmpty() && item->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *item;
    }
    RaiseVbError(VbError::ElementNotFound, key);
}

void ListItemCollection::Remove(qint32 index)
{
    ListItem &item = Item(index);
    {
        QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
        delete item.m_row;
    }
    std::erase_if(m_items, [&item](const auto &held) { return held.get() == &item; });
}

void ListItemCollection::Clear()
{
    {
        QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
        m_view.tree()->clear();
    }
    m_items.clear();
}

ListItem *ListItemCollection::itemOf(const QTreeWidgetItem *row) const
{
    if (!row)
        return nullptr;
    return reinterpret_cast<ListItem *>(row->data(0, ItemRole).value<quintptr>());
}
