/*
 * Writes the adjustor panel's cup and chosen level into an adjustor worklist record, and empties
 * the panel's chained lists.
 */
#include "worklist/WorklistAdjustorPanel.h"

#include "components/WorklistData.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"
#include "worklist/EntryBoxes.h"

void WorklistAdjustorPanel::Write(AdjWLCollab &objAdjustor) const
{
    objAdjustor.SetSampleCupNum(BoxNumber(m_boxes.cupNum));
    // The adjustor written is the item data of the chosen level line, not its text.
    objAdjustor.SetAdjustorsID(m_boxes.level.ItemData(m_boxes.level.ListIndex()));
    // Update follows the setters, so the cup and the adjustor are stored together.
    objAdjustor.Update();
}

void WorklistAdjustorPanel::ClearLists()
{
    for (ComboBox *list : {&m_boxes.test, &m_boxes.kitLot, &m_boxes.level})
        list->Clear();
    // The adjustor lot is a label, not a list, so it is blanked separately.
    m_boxes.adjustorLot.setCaption(QString());
}
