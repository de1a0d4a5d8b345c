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
QString TextPlaceholder(qsizetype index);
QString AnyTextPlaceholder(qsizetype index);
// Query is SqlQuery or SqliteRows.
template <typename Query>
void BindFilter(Query &query, const WorklistKindNames &names, const WorklistFilter &filter)
{
    query.bind(QStringLiteral(":anyCup"), filter.sampleCupNum == 0)
        .bind(QStringLiteral(":cup"), filter.sampleCupNum);
    for (qsizetype index = 0; index < qsizetype(names.textCriteria.size()); ++index) {
        const QString text = filter.texts.value(index);
        query.bind(AnyTextPlaceholder(index), text.isEmpty())
            .bind(TextPlaceholder(index), WorklistPrefixPattern(text));
    }
    if (!names.codeCriterion.isEmpty())
        query.bind(QStringLiteral(":anyCode"), filter.code == 0)
            .bind(QStringLiteral(":code"), filter.code);
}
