/*
 * Shared helpers that read and fill a kind's cup and dilution boxes.
 */
#include "worklist/EntryBoxes.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/TextBox.h"
#include "worklist/EntryFieldRules.h"

qint16 BoxNumber(const TextBox &txtBox)
{
    // The box text is read by EntryNumber, so "12abc" gives 12 and an empty box gives 0.
    return static_cast<qint16>(EntryNumber(txtBox.Text()));
}

void CupAndDilutionBoxes::Show(qint16 nCup, qint16 nDilution) const
{
    // A cup of 0 shows as an empty box, through CupNumberText.
    cupNum.setText(CupNumberText(nCup));
    dilution.setText(QString::number(nDilution));
}

void CupAndDilutionBoxes::ResetDilution() const
{
    dilutionTick.setEnabled(true);
    dilutionTick.setValue(vbUnchecked);
    dilution.setText(QStringLiteral("1"));
}
