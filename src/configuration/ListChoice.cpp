/*
 * Maps stored numbers to combo box items through their item data, and booleans to check box
 * values.
 */
#include "configuration/ListChoice.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"

namespace ListChoice {

void Select(ComboBox &list, qint32 lValue)
{
    // Cleared first, so a value that no item carries leaves nothing chosen instead of the previous
    // choice.
    list.setListIndex(-1);
    for (qint32 i = 0; i < list.ListCount(); ++i) {
        if (list.ItemData(i) == lValue) {
            list.setListIndex(i);
            return;
        }
    }
}

qint32 ChosenValue(const ComboBox &list)
{
    return list.ItemData(list.ListIndex());
}

bool Chosen(const ComboBox &list)
{
    return list.ListIndex() >= 0;
}

void Keep(ComboBox &list, qint32 lValue)
{
    for (qint32 i = 0; i < list.ListCount(); ++i) {
        if (list.ItemData(i) == lValue)
            return;
    }
    list.AddItem(QString::number(lValue));
    list.setItemData(list.NewIndex(), lValue);
}

void SetChecked(CheckBox &box, bool bChecked)
{
    box.setValue(bChecked ? vbChecked : vbUnchecked);
}

bool IsChecked(const CheckBox &box)
{
    // Only vbChecked reads as true; every other value reads as false.
    return box.Value() == vbChecked;
}

} // namespace ListChoice
