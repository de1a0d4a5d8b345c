/*
 * Default answers for rows that keep none of the optional facts: no kept text, colour, key, tag,
 * data or icon, and never reported as already in order. Sort asks Text once per row through
 * ListSort::ByText.
 */
#include "platform/controls/ListRows.h"

#include "platform/controls/ListSort.h"

std::optional<QStringView> ListRows::TextView(qint32, int) const
{
    return std::nullopt;
}

std::optional<OleColor> ListRows::ForeColor(qint32, int) const
{
    return std::nullopt;
}

QString ListRows::Key(qint32) const
{
    return {};
}

QString ListRows::Tag(qint32) const
{
    return {};
}

QVariant ListRows::ItemData(qint32) const
{
    return {};
}

QString ListRows::SmallIcon(qint32) const
{
    return {};
}

bool ListRows::InOrder(int, bool) const
{
    return false;
}

void ListRows::Sort(std::span<qint32> rows, int column, bool descending) const
{
    ListSort::ByText(
        rows, [&](qint32 row) { return Text(row, column); }, descending);
}
