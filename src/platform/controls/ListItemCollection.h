#pragma once

#include "platform/controls/ListItem.h"

#include <QHash>
#include <QStringList>
#include <memory>

class ListRows;

// The rows of a list view, from 1 in the order they are shown.
class ListItemCollection
{
public:
    // A key used before (ignoring case) raises error 35602. Keys are found by a hash, so adding
    // many rows costs the same per row however long the list is.
    ListItem &Add(const QString &text = QString(), const QString &key = QString());
    // The new row becomes row `index` (from 1; Count() + 1 appends); error 35600 outside that.
    ListItem &Insert(qint32 index, const QString &text, const QString &key = QString());
    // Errors 35600 and 35601 for a row the list view does not have.
    ListItem &Item(qint32 index);
    ListItem &Item(const QString &key);
    // The row with the key (ignoring case), or nullptr: a key kept from an earlier look at the
    // list may name a row it no longer has.
    ListItem *Find(const QString &key);
    // The row `row` (from 0) of the ListRows the list was handed, wherever it is shown; error
    // 35600 for a row they do not have.
    ListItem &ItemOfRows(qint32 row);
    qint32 Count() const;
    void Remove(qint32 index);
    void Clear();
    // Shows the rows of `rows` in place of every row, as a Clear and an Add of each would, in
    // their own order until the list sorts them. A row's object is made when the program first
    // asks for it, and its texts are written when it is drawn or read. Rows added after them
    // follow them.
    void SetRows(std::shared_ptr<const ListRows> rows);
    // Puts the rows of these keys first, in this order, and the other rows after them in
    // theirs; a key no row has is passed over. The list shows its rows anew, as a Clear and an
    // Add of each row would, with none selected, but no cell is written again.
    void Arrange(const QStringList &keys);

private:
    friend class ListView;
    explicit ListItemCollection(ListView &view) : m_view(view) {}
    ListItemCollection(const ListItemCollection &) = delete;
    ListItemCollection &operator=(const ListItemCollection &) = delete;

    static QString keyOf(const QString &key) { return key.toCaseFolded(); }

    // Whether a key is taken by a row, added or of the ListRows.
    bool keyTaken(const QString &key);

    ListView &m_view;
    // The added rows that have a key, by the key folded to one case; the keys of the ListRows'
    // rows are the model's.
    QHash<QString, ListItem *> m_keys;
};
