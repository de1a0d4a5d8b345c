#include "worklist/EntryBoxes.h"

#include "platform/controls/CheckBox.h"
#include "platform/controls/TextBox.h"
#include "worklist/EntryFieldRules.h"

qint16 BoxNumber(const TextBox &txtBox)
{
    return static_cast<qint16>(EntryNumber(txtBox.Text()));
}

void ResetDilution(CheckBox &chkDilution, TextBox &txtDilution)
{
    chkDilution.setEnabled(true);
    chkDilution.setValue(vbUnchecked);
    txtDilution.setText(QStringLiteral("1"));
}
