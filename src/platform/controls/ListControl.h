#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/ItemList.h"

#include <QStringList>

class QStandardItemModel;

// What a combo box and a list box share: their items with an item datum each, kept in insertion
// or text order, where the last AddItem put its item, and the range ListIndex takes.
class ListControl : public Control
{
    Q_OBJECT

public:
    QString List(qint32 index) const { return m_items.text(index); }
    void setList(qint32 index, const QString &text) { m_items.setText(index, text); }
    qint32 ListCount() const { return m_items.count(); }
    // The texts of all items, in list order.
    QStringList Items() const;
    // Where the last AddItem put its item.
    qint32 NewIndex() const { return m_newIndex; }
    qint32 ItemData(qint32 index) const { return m_items.data(index); }
    void setItemData(qint32 index, qint32 data) { m_items.setData(index, data); }
    bool Sorted() const { return m_sorted; }

protected:
    ListControl(ControlContainer *container, const QString &name, qint16 index);

    bool canTakeFocus() const override { return true; }
    // Error 380 for a ListIndex outside -1..ListCount()-1.
    void checkListIndex(qint32 index) const;

    // The items' model; the control owns it and outlives the widget that shows it.
    QStandardItemModel *const m_model;
    ItemList m_items;
    qint32 m_newIndex = -1;
    bool m_sorted = false;
};
