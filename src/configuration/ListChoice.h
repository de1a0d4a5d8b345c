#pragma once

#include <QtGlobal>

class CheckBox;
class ComboBox;

// How the settings pages show stored values in their controls.
namespace ListChoice {

// Chooses the first item from the top whose item data is the value; none when no item has it.
void Select(ComboBox &list, qint32 lValue);
// The item data of the chosen item; nothing chosen is refused by the page before it saves.
qint32 ChosenValue(const ComboBox &list);
bool Chosen(const ComboBox &list);
// Adds the item "text" carrying the value unless an item carries it already, so a stored value
// outside the offered ones still shows and is saved back unchanged.
void Keep(ComboBox &list, qint32 lValue);

void SetChecked(CheckBox &box, bool bChecked);
bool IsChecked(const CheckBox &box);

} // namespace ListChoice
