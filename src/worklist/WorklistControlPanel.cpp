/*
 * Moves the control panel's contents to and from a control worklist record. ShowCupAndDilution
 * fills the cup box from the record, and Write stores the cup, dilution, level and chosen lot,
 * then updates the record. OpenForNewEntry and ClearLists reset the panel's boxes and lists.
 */
#include "worklist/WorklistControlPanel.h"

#include "components/WorklistData.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/TextBox.h"
#include "worklist/EntryBoxes.h"
#include "worklist/EntryFieldRules.h"

void WorklistControlPanel::ShowCupAndDilution(CtlWLCollab &objControl)
{
    // The shared cup box shows the cup number and the dilution factor together.
    m_boxes.cup.Show(objControl.SampleCupNum(), objControl.ManDilFact());
}

void WorklistControlPanel::Write(CtlWLCollab &objControl) const
{
    objControl.SetSampleCupNum(BoxNumber(m_boxes.cup.cupNum));
    objControl.SetManDilFact(BoxNumber(m_boxes.cup.dilution));
    // The level is read from the list's text as a number and narrowed to 8 bits.
    objControl.SetControlLevel(static_cast<quint8>(EntryNumber(m_boxes.level.Text())));
    // The control written is the item data of the chosen lot line.
    objControl.SetControlsID(m_boxes.lot.ItemData(m_boxes.lot.ListIndex()));
    objControl.Update();
}

void WorklistControlPanel::OpenForNewEntry()
{
    // Only the dilution is reset; the cup box keeps its text.
    m_boxes.cup.ResetDilution();
}

void WorklistControlPanel::ClearLists()
{
    // The three chained lists are emptied; the cup box is left as it is.
    for (ComboBox *list : {&m_boxes.name, &m_boxes.lot, &m_boxes.level})
        list->Clear();
}
