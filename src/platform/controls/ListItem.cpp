#include "platform/controls/ListItem.h"

#include "platform/controls/ListView.h"
#include "platform/controls/VbError.h"

#include <QScopedValueRollback>
#include <QTreeWidget>

ListItem::ListItem(ListView &view, QTreeWidgetItem *row, QString key)
    : m_view(view), m_row(row), m_key(std::move(key))
{}

QString ListItem::Text() const
{
    return m_row->text(0);
}

void ListItem::setText(const QString &text)
{
    m_row->setText(0, text);
    m_view.rowsChanged();
}

void ListItem::checkSubItem(qint16 index) const
{
    if (index < 1 || index >= m_view.m_columns.Count())
        RaiseVbError(VbError::InvalidPropertyValue, QStringLiteral("SubItems(%1)").arg(index));
}

QString ListItem::SubItems(qint16 index) const
{
    checkSubItem(index);
    return m_row->text(index);
}

void ListItem::setSubItems(qint16 index, const QString &text)
{
    checkSubItem(index);
    m_row->setText(index, text);
    m_view.rowsChanged();
}

bool ListItem::Selected() const
{
    return m_row->isSelected();
}

void ListItem::setSelected(bool selected)
{
    QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
    if (selected)
        m_view.tree()->setCurrentItem(m_row);
    else
        m_row->setSelected(false);
}

qint32 ListItem::Index() const
{
    m_view.ensureSorted();
    return m_view.tree()->indexOfTopLevelItem(m_row) + 1;
}

void ListItem::EnsureVisible()
{
    m_view.ensureSorted();
    m_view.tree()->scrollToItem(m_row);
}
