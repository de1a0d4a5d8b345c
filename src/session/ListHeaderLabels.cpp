#include "session/ListHeaderLabels.h"

// Columns are counted from 1 and labels from 0; both loops stop at whichever of the two runs out
// first.
void FitColumnsUnderLabels(ListView &list, ControlArray<Label> &labels)
{
    ColumnHeaderCollection &columns = list.ColumnHeaders();
    for (qint16 i = 0; i < labels.Count() && i < columns.Count(); ++i)
        columns.Item(i + 1).setText(labels[i].Caption());
    list.SizeColumnsToContent();
    // Labels are laid side by side from the list's left edge. A zero-width column is skipped
    // without advancing dLeft: with Left 100 and widths 1200, 0 and 900, label 0 goes to 100,
    // label 2 to 1300, and label 1 is not moved.
    double dLeft = list.Left();
    for (qint16 i = 0; i < labels.Count() && i < columns.Count(); ++i) {
        const double dWidth = columns.Item(i + 1).Width();
        if (dWidth <= 0)
            continue;
        labels[i].Move(dLeft, labels[i].Top(), dWidth, labels[i].Height());
        dLeft += dWidth;
    }
}
