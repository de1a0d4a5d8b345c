#pragma once

#include "platform/store/SqlQuery.h"
#include "platform/store/worklist/WorklistFilter.h"
#include "platform/store/worklist/WorklistKindNames.h"

#include <QDateTime>
#include <QList>

class Database;

// The keys of a kind's stored samples read in a time range that match a filter, in the order
// they were read. A null end of the range leaves that side open; both ends count.
class SampleKeyQuery
{
public:
    SampleKeyQuery(const Database &database, const WorklistKindNames &names);

    QList<qint32> run(const WorklistFilter &filter, const QDateTime &from, const QDateTime &to);

private:
    const WorklistKindNames &m_names;
    SqlQuery m_query;
};
