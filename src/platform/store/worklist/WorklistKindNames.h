#pragma once

#include <QLatin1String>
#include <QtGlobal>
#include <span>

// What the worklist statements need to know of a kind's table: the kind number, the table and
// its key column (the Worklist_ID of the entry), and the columns its Search matches: texts by
// prefix, an optional character code exactly.
struct WorklistKindNames
{
    qint32 kind;
    QLatin1String table;
    QLatin1String key;
    std::span<const QLatin1String> textCriteria;
    QLatin1String codeCriterion;
};
