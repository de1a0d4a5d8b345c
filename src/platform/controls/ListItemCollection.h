#pragma once

#include "platform/controls/ListItem.h"

#include <QHash>
#include <QList>
#include <memory>
#include <vector>

// The rows of a list view, from 1 in the order they are shown.
class ListItemCollection
{
public:
    // A key used before (ignoring case) raises error 35602. Keys are found by a hash, so adding
    // many rows costs the same per row however long the list is.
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
    ~ListItemCollection();
    ListItemCollection(const ListItemCollection &) = delete;
    ListItemCollection &operator=(const ListItemCollection &) = delete;

    ListItem *itemOf(const QTreeWidgetItem *row) const;
    // Rows added since the list last settled join the tree in one go: a row in the tree tells
    // the view about each of its texts and colours, which for thousands of rows takes longer
    // than everything else.
    void attachRows() const;
    bool hasDetachedRows() const { return !m_detached.isEmpty(); }
    static QString keyOf(const QString &key) { return key.toCaseFolded(); }

    ListView &m_view;
    std::vector<std::unique_ptr<ListItem>> m_items;
    // The rows that have a key, by the key folded to one case.
    QHash<QString, ListItem *> m_keys;
    mutable QList<QTreeWidgetItem *> m_detached;
};
