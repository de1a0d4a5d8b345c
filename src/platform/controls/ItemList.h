#pragma once

#include <QString>
#include <QtGlobal>

class QStandardItemModel;

// The items of a combo box or list box: texts with a 32-bit item datum each, kept in insertion
// order or, when sorted, in text order ignoring case (an item goes after those equal to it).
class ItemList
{
public:
    explicit ItemList(QStandardItemModel *model) : m_model(model) {}

    // Adds at `index` (-1: at the end, or at its sorted place); returns where it went. An
    // index outside 0..Count() raises error 5.
    qint32 add(const QString &text, qint32 index, bool sorted);
    // Error 5 for an index outside the list.
    void remove(qint32 index);
    void clear();
    qint32 count() const;
    // An empty text for an index outside the list.
    QString text(qint32 index) const;
    // Error 381 for an index outside the list.
    void setText(qint32 index, const QString &text);
    qint32 data(qint32 index) const;
    void setData(qint32 index, qint32 data);
    // Finds an item by its whole text, ignoring case; -1 when there is none.
    qint32 find(const QString &text) const;
    void sort();

private:
    qint32 sortedPosition(const QString &text) const;
    void checkIndex(qint32 index) const;

    QStandardItemModel *m_model;
};
