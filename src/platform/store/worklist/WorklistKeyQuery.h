#pragma once

#include "platform/store/SqlQuery.h"
#include "platform/store/worklist/WorklistFilter.h"
#include "platform/store/worklist/WorklistKindNames.h"
#include "platform/store/worklist/WorklistPosition.h"

class Database;

// Selects the keys and cups of a kind's entries that match a filter, in key order.
class WorklistKeyQuery
{
public:
    WorklistKeyQuery(const Database &database, const WorklistKindNames &names);

    QList<WorklistKey> run(const WorklistFilter &filter);

private:
    template <typename Query> static QList<WorklistKey> keysOf(Query &query);

    const Database &m_database;
    const WorklistKindNames &m_names;
    SqlQuery m_matching;
};

// The LIKE pattern that matches every text beginning with text, each of its characters taken
// as itself (escaped with "\").
QString WorklistPrefixPattern(const QString &text);

// The conditions a filter's criteria put on the kind's columns, one per criterion, and the binds
// of their values; shared by every statement that searches a kind.
QStringList FilterConditions(const WorklistKindNames &names, QLatin1String cupColumn);
void BindFilter(SqlQuery &query, const WorklistKindNames &names, const WorklistFilter &filter);
