/*
 * Checks each request against the list's rows and keys, raising the list's errors for bad input,
 * then passes the change to the list's ListModel and tells the ListView. Keys of rows the program
 * added are kept here, folded to one case; keys of rows that came from ListRows are looked up in
 * the model. Changes that make the view show its rows anew run with the view's m_changingByCode
 * set to true, and it is restored when the scope ends.
 */
#include "platform/controls/ListItemCollection.h"

#include "platform/controls/ListModel.h"
#include "platform/controls/ListView.h"
#include "platform/controls/VbError.h"

#include <QScopedValueRollback>

bool ListItemCollection::keyTaken(const QString &key)
{
    // The added rows' hash is tried first. The model's key table is read whole on its first use,
    // so the first call after SetRows visits every ListRows key once.
    return !key.isEmpty() &&
           (m_keys.contains(keyOf(key)) || m_view.model()->idOfKey(keyOf(key)) >= 0);
}

ListItem &ListItemCollection::Add(const QString &text, const QString &key)
{
    if (keyTaken(key))
        RaiseVbError(VbError::KeyNotUnique, key);
    ListItem &item = m_view.model()->append(text, key);
    if (!key.isEmpty())
        m_keys.insert(keyOf(key), &item);
    m_view.rowsChanged();
    return item;
}

ListItem &ListItemCollection::Insert(qint32 index, const QString &text, const QString &key)
{
    // Count() + 1 is accepted so that Insert can append: with 3 rows, index 4 adds a last row and
    // index 5 raises.
    if (index < 1 || index > Count() + 1)
        RaiseVbError(VbError::IndexOutOfBounds, QStringLiteral("ListItems(%1)").arg(index));
    if (keyTaken(key))
        RaiseVbError(VbError::KeyNotUnique, key);
    m_view.ensureSorted();
    // Index counts from 1 in the order shown, and model positions count from 0.
    ListItem &item = m_view.model()->insert(index - 1, text, key);
    if (!key.isEmpty())
        m_keys.insert(keyOf(key), &item);
    m_view.rowsChanged();
    return item;
}

qint32 ListItemCollection::Count() const
{
    return static_cast<qint32>(m_view.model()->size());
}

ListItem &ListItemCollection::Item(qint32 index)
{
    if (index < 1 || index > Count())
        RaiseVbError(VbError::IndexOutOfBounds, QStringLiteral("ListItems(%1)").arg(index));
    m_view.ensureSorted();
    return m_view.model()->at(index - 1);
}

ListItem &ListItemCollection::Item(const QString &key)
{
    if (ListItem *item = Find(key))
        return *item;
    RaiseVbError(VbError::ElementNotFound, key);
}

ListItem *ListItemCollection::Find(const QString &key)
{
    if (key.isEmpty())
        return nullptr;
    if (ListItem *item = m_keys.value(keyOf(key)))
        return item;
    // Rows of the ListRows are never in m_keys; the model makes the row's object when the key is
    // found.
    return m_view.model()->rowOfKey(keyOf(key));
}

ListItem &ListItemCollection::ItemOfRows(qint32 row)
{
    if (row < 0 || row >= m_view.model()->rowsCount())
        RaiseVbError(VbError::IndexOutOfBounds,
                     QStringLiteral("ListItems.ItemOfRows(%1)").arg(row));
    // `row` is an id of the ListRows, not a shown position, so the same row is returned however
    // the list has been sorted.
    return m_view.model()->rowItem(row);
}

void ListItemCollection::Remove(qint32 index)
{
    // Item raises for a bad index before anything is changed.
    ListItem &item = Item(index);
    if (!item.Key().isEmpty())
        m_keys.remove(keyOf(item.Key()));
    QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
    m_view.model()->remove(index - 1);
}

void ListItemCollection::Clear()
{
    {
        QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
        m_view.model()->clear();
    }
    // The model's clear ended every row, so the pointers held here would dangle if kept.
    m_keys.clear();
}

void ListItemCollection::SetRows(std::shared_ptr<const ListRows> rows)
{
    {
        QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
        m_view.model()->setRows(std::move(rows));
    }
    // setRows clears the model first, which ends every added row, so their keys go too.
    m_keys.clear();
    m_view.rowsChanged();
}

void ListItemCollection::Arrange(const QStringList &keys)
{
    std::vector<ListItem *> first;
    first.reserve(static_cast<size_t>(keys.size()));
    for (const QString &key : keys) {
        ListItem *item = m_keys.value(keyOf(key));
        // Add never stores an empty key, so an empty key finds nothing in the hash and is not
        // looked up in the model.
        if (!item && !key.isEmpty())
            item = m_view.model()->rowOfKey(keyOf(key));
        if (item)
            first.push_back(item);
    }
    QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
    m_view.model()->arrange(first);
}
