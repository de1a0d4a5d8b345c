/*
 * Keeps a combo or list box's items in a QStandardItemModel: one row per item, its text as the
 * item text and its datum under DataRole. Sorted adds and sort() order by text ignoring case. A
 * text read out of range comes back empty, while the other index checks raise errors.
 */
#include "platform/controls/ItemList.h"

#include "platform/controls/VbError.h"

#include <QList>
#include <QStandardItemModel>
#include <algorithm>

namespace {

constexpr int DataRole = Qt::UserRole + 1;

int CompareTexts(const QString &left, const QString &right)
{
    return QString::compare(left, right, Qt::CaseInsensitive);
}

} // namespace

qint32 ItemList::add(const QString &text, qint32 index, bool sorted)
{
    // The range is checked before `sorted` is looked at, so a sorted list still rejects an index
    // past Count(), though it then places the item by its text.
    if (index < -1 || index > count())
        RaiseVbError(VbError::InvalidProcedureCall, QStringLiteral("AddItem index %1").arg(index));
    qint32 row = index;
    if (sorted)
        row = sortedPosition(text);
    else if (row == -1)
        row = count();
    auto *item = new QStandardItem(text);
    // A new item's datum starts at 0.
    item->setData(0, DataRole);
    item->setEditable(false);
    m_model->insertRow(row, item);
    return row;
}

qint32 ItemList::sortedPosition(const QString &text) const
{
    qint32 row = 0;
    // Stops at the first item that comes strictly after `text`, so a new item goes after the equal
    // ones: adding "b" to "a", "B", "c" passes "a" and "B" and gives row 2.
    while (row < count() && CompareTexts(m_model->item(row)->text(), text) <= 0)
        ++row;
    return row;
}

void ItemList::remove(qint32 index)
{
    if (index < 0 || index >= count())
        RaiseVbError(VbError::InvalidProcedureCall,
                     QStringLiteral("RemoveItem index %1").arg(index));
    m_model->removeRow(index);
}

void ItemList::clear()
{
    m_model->removeRows(0, m_model->rowCount());
}

qint32 ItemList::count() const
{
    return m_model->rowCount();
}

QString ItemList::text(qint32 index) const
{
    if (index < 0 || index >= count())
        return QString();
    return m_model->item(index)->text();
}

// Shared by setText, data and setData.
void ItemList::checkIndex(qint32 index) const
{
    if (index < 0 || index >= count())
        RaiseVbError(VbError::InvalidPropertyArrayIndex, QString::number(index));
}

void ItemList::setText(qint32 index, const QString &text)
{
    checkIndex(index);
    m_model->item(index)->setText(text);
}

qint32 ItemList::data(qint32 index) const
{
    checkIndex(index);
    return m_model->item(index)->data(DataRole).toInt();
}

void ItemList::setData(qint32 index, qint32 data)
{
    checkIndex(index);
    m_model->item(index)->setData(data, DataRole);
}

qint32 ItemList::find(const QString &text) const
{
    for (qint32 row = 0; row < count(); ++row) {
        if (CompareTexts(m_model->item(row)->text(), text) == 0)
            return row;
    }
    return -1;
}

void ItemList::sort()
{
    QList<QList<QStandardItem *>> rows;
    // Taking rows out keeps their items, so each datum moves with its text, and std::stable_sort
    // keeps equal texts in their current order.
    while (m_model->rowCount() > 0)
        rows.append(m_model->takeRow(0));
    std::stable_sort(rows.begin(), rows.end(), [](const auto &left, const auto &right) {
        return CompareTexts(left.first()->text(), right.first()->text()) < 0;
    });
    for (const QList<QStandardItem *> &row : rows)
        m_model->appendRow(row);
}
