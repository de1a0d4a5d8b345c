#include "platform/controls/ListItemCollection.h"

#include "platform/controls/ListRow.h"
#include "platform/controls/ListTree.h"
#include "platform/controls/ListView.h"
#include "platform/controls/VbError.h"

#include <QScopedValueRollback>

// Rows still outside the tree belong to no widget.
ListItemCollection::~ListItemCollection()
{
    qDeleteAll(m_detached);
}

ListItem &ListItemCollection::Add(const QString &text, const QString &key)
{
    if (!key.isEmpty() && m_keys.contains(keyOf(key)))
        RaiseVbError(VbError::KeyNotUnique, key);
    auto *row = new ListRow;
    row->setText(0, text);
    std::unique_ptr<ListItem> item(new ListItem(m_view, row, key));
    row->setItem(item.get());
    m_detached.append(row);
    if (!key.isEmpty())
        m_keys.insert(keyOf(key), item.get());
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
    if (ListItem *item = key.isEmpty() ? nullptr : m_keys.value(keyOf(key)))
        return *item;
    RaiseVbError(VbError::ElementNotFound, key);
}

void ListItemCollection::Remove(qint32 index)
{
    ListItem &item = Item(index);
    {
        QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
        delete item.m_row;
    }
    if (!item.Key().isEmpty())
        m_keys.remove(keyOf(item.Key()));
    std::erase_if(m_items, [&item](const auto &held) { return held.get() == &item; });
}

void ListItemCollection::attachRows() const
{
    if (m_detached.isEmpty())
        return;
    QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
    m_view.tree()->addTopLevelItems(std::exchange(m_detached, {}));
}

void ListItemCollection::Clear()
{
    qDeleteAll(std::exchange(m_detached, {}));
    {
        QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
        m_view.tree()->clear();
    }
    m_items.clear();
    m_keys.clear();
}

ListItem *ListItemCollection::itemOf(const QTreeWidgetItem *row) const
{
    return row ? static_cast<const ListRow *>(row)->item() : nullptr;
}
