#pragma once

#include "platform/controls/Colors.h"

#include <QString>
#include <QVariant>
#include <optional>
#include <span>

// The rows of a list view as the screen that fills it keeps them (keys, numbers, stored texts),
// handed to the list whole by ListItemCollection::SetRows. The list asks for a row's texts only
// when it draws the row or the program reads them, so filling a list costs what the screen's
// own reading costs, not what writing every cell of every row would. Rows are numbered from 0
// in the object's own order, and must stay as they are while a list shows them.
class ListRows
{
public:
    virtual ~ListRows() = default;

    virtual qint32 Count() const = 0;
    // The text of a cell: column 0 the row's own text, n its SubItems(n).
    virtual QString Text(qint32 row, int column) const = 0;
    // The same text where the rows keep it written, without a copy: a walk over every row (the
    // sizing of a column) then writes no text. It stays as it is while the rows do. Nothing
    // where the text is written only when asked for.
    virtual std::optional<QStringView> TextView(qint32 row, int column) const;
    // The colour of a cell's text; none: the list's ForeColor.
    virtual std::optional<OleColor> ForeColor(qint32 row, int column) const;
    // Keys are unique ignoring case, or empty.
    virtual QString Key(qint32 row) const;
    virtual QString Tag(qint32 row) const;
    virtual QVariant ItemData(qint32 row) const;
    // The key of the row's picture in the list's SmallIcons; empty for none.
    virtual QString SmallIcon(qint32 row) const;
    // Whether the rows in their own order already stand as Sort would put them.
    virtual bool InOrder(int column, bool descending) const;
    // Puts `rows` (row numbers, in the order the list shows them) into the order of column's
    // texts ignoring case, as ListView sorts: rows of equal texts keep their order. This one
    // writes and compares the texts; a screen that keeps keys ordering as its texts do sorts
    // by the keys.
    virtual void Sort(std::span<qint32> rows, int column, bool descending) const;
};
