#pragma once

#include "platform/controls/Form.h"
#include "platform/controls/ListView.h"

#include <QString>
#include <functional>

// What the lists filled from a screen's ListRows are checked by: a second list filled from them
// the way the screens filled their lists before, a row added at a time with every cell, colour,
// tag, item data and small icon, must read and sort the same.
namespace ListRowsCompare {

// A form holding the list filled the old way, as wide as the screens' lists; made with new,
// as unloading it ends it.
class TwinForm : public Form
{
public:
    TwinForm();
    ListView lstTwin;
};

// Gives `into` the columns and small icons of `from` and adds every row of `from`, in the order
// shown, as the screens added theirs. `into` is then sorted as `from` is.
void AddRowsOf(ListView &from, ListView &into);

// Both lists show the same rows in the same order, each row alike in every column, colour, key,
// tag, item data, small icon and place.
void ExpectSameRows(ListView &expected, ListView &actual);

// Sorted again and again, by each of `columns` ascending and then descending in turn, the two
// lists stay alike: ties keep the order the sort before left, in both.
void ExpectSameSorts(ListView &added, ListView &fromRows, const QList<qint16> &columns);

} // namespace ListRowsCompare
