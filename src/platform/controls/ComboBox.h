#pragma once

#include "platform/controls/ListControl.h"

#include <optional>

class QComboBox;

// A combo box: vbComboDropdown takes typing, vbComboDropdownList only choices. Click runs when
// the operator chooses an item and whenever the program sets ListIndex; DropDown runs just
// before the list opens, so a handler can fill it then. Adding or removing items keeps
// ListIndex at no choice (-1) until one is made.
class ComboBox : public ListControl
{
    Q_OBJECT

public:
    ComboBox(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::ComboBox; }

    // Without an index the item goes to the end, or to its place in text order when Sorted.
    void AddItem(const QString &item, std::optional<qint32> index = std::nullopt);
    void RemoveItem(qint32 index);
    void Clear();
    // -1 for no choice; an index outside -1..ListCount()-1 raises error 380.
    qint32 ListIndex() const;
    void setListIndex(qint32 index);
    // The first item whose item data is data, wherever the sorting put it; -1 when none.
    qint32 IndexOfItemData(qint32 data) const;
    void setSorted(bool sorted);
    // For a drop-down list, setting Text chooses the item with that text (error 383 when none
    // has it).
    QString Text() const;
    void setText(const QString &text);
    qint16 Style() const { return m_style; }
    void setStyle(qint16 style);

signals:
    void Change();
    void DropDown();

protected:
    void applyColors() override;

private:
    void keepNoChoice(qint32 before, const QString &editText);
    void watchLineEdit();

    QComboBox *m_combo;
    qint16 m_style = vbComboDropdown;
};
