/*
 * Builds the item model that combo and list boxes share, checks ListIndex values against the item
 * count and copies the item texts out.
 */
#include "platform/controls/ListControl.h"

#include "platform/controls/VbError.h"

#include <QStandardItemModel>

// m_model is declared before m_items, so the model exists when the ItemList is built on it.
ListControl::ListControl(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_model(new QStandardItemModel(this)), m_items(m_model)
{}

void ListControl::checkListIndex(qint32 index) const
{
    // With 3 items, -1 (no choice) through 2 pass, while -2 and 3 raise.
    if (index < -1 || index >= ListCount())
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".ListIndex"));
}

QStringList ListControl::Items() const
{
    QStringList items;
    for (qint32 i = 0; i < ListCount(); ++i)
        items.append(List(i));
    return items;
}
