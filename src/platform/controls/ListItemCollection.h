#pragma once

#include "platform/controls/ListItem.h"

#include <memory>
#include <vector>

// The rows of a list view, from 1 in the order they are shown.
class ListItemCollection
{
public:
    // A key used before raises error 35602.
    ListItem &Add(const QString &text = QString(), const QString &key = QString());
    // Errors 35600 and 35601 for a row the list view does not have.
    ListItem &Item(qint32 index);
    ListItem &Item(const QString &key);
    qint32 Count() const { return static_cast<qint32>(m_items.size()); }
    void Remove(qint32 index);
    void Clear();

private:
    friend class ListItem;
    friend class ListView;
    explicit ListItemCollection(ListView &view) : m_view(view) {}

    ListItem *itemOf(const QTreeWidgetItem *row) const;

    ListView &m_view;
    std::vector<std::unique_ptr<ListItem>> m_items;
};
