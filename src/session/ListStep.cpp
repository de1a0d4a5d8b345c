#include "session/ListStep.h"

#include "platform/controls/ListItem.h"
#include "platform/controls/ListItemCollection.h"
#include "platform/controls/ListView.h"

ListItem *StepSelection(ListView &list, bool bDown)
{
    const ListItem *selected = list.SelectedItem();
    if (!selected)
        return nullptr;
    ListItemCollection &rows = list.ListItems();
    // Rows are counted from 1. Stepping up from row 1 gives 0, and stepping down from the last row
    // gives Count+1; both are rejected below.
    const qint32 lNext = selected->Index() + (bDown ? 1 : -1);
    if (lNext < 1 || lNext > rows.Count())
        return nullptr;
    ListItem &neighbour = rows.Item(lNext);
    neighbour.setSelected(true);
    neighbour.EnsureVisible();
    return &neighbour;
}
