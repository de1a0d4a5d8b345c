#pragma once

#include "platform/controls/Control.h"

#include <optional>

class QListView;
class QStandardItemModel;
class MListItemDelegate;

// The multi-column list box of the error list: text lines, each with a 32-bit item datum and a
// text colour of its own, one selected line at a time. A line without a colour of its own is
// drawn in the list's ForeColor. Among a form's controls it counts as a list box.
class MList2Box : public Control
{
    Q_OBJECT

public:
    MList2Box(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::ListBox; }

    // Without an index the line goes to the end; an index outside 0..ListCount() raises
    // error 5.
    void AddItem(const QString &item, std::optional<qint32> index = std::nullopt);
    // Error 5 for an index outside the list.
    void RemoveItem(qint32 index);
    void Clear();
    qint32 ListCount() const;
    // The text of a line; empty for an index outside the list.
    QString List(qint32 index) const;
    // -1 for no selection; an index outside -1..ListCount()-1 raises error 380.
    qint32 ListIndex() const;
    void setListIndex(qint32 index);
    // The text of the selected line, empty without a selection.
    QString Text() const { return List(ListIndex()); }

    // Error 381 for an index outside the list.
    qint32 ItemData(qint32 index) const;
    void setItemData(qint32 index, qint32 data);
    // The colour the line is drawn in: its own, or ForeColor when it has none. Error 381 for
    // an index outside the list.
    OleColor ItemForeColor(qint32 index) const;
    void setItemForeColor(qint32 index, OleColor color);

    // The scroll width in characters of the list's font (its average character width); 0
    // scrolls to the widest line.
    qint32 HorizontalExtent() const { return m_horizontalExtent; }
    void setHorizontalExtent(qint32 characters);
    // A wrapping list shows every line whole, over as many rows as it needs within the list's
    // width, and never scrolls sideways; the horizontal extent then has no effect.
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override;

private:
    void checkIndex(qint32 index) const;
    void geometryChanged() override;

    QListView *m_view;
    QStandardItemModel *m_model;
    MListItemDelegate *m_delegate;
    qint32 m_horizontalExtent = 0;
    bool m_wordWrap = false;
};
