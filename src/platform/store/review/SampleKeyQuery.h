#pragma once

#include "platform/store/SqlQuery.h"
#include "platform/store/StoredTime.h"
#include "platform/store/worklist/WorklistFilter.h"
#include "platform/store/worklist/WorklistKeyQuery.h"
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

    // The statement that reads `columns` (of the samples table and the kind's, the key first)
    // of the same samples in the same order, bound with Bind.
    static QString Statement(const WorklistKindNames &names, const QString &columns);
    // Query is SqlQuery or SqliteRows.
    template <typename Query>
    static void Bind(Query &query, const WorklistKindNames &names, const WorklistFilter &filter,
                     const QDateTime &from, const QDateTime &to)
    {
        // Stored times are UTC text of one length, beginning with the year's digits, so text
        // order is time order: an open start is bound as the empty text, before every one, an
        // open end as a tilde, after every one.
        query.bind(QStringLiteral(":kind"), names.kind)
            .bind(QStringLiteral(":from"), from.isValid() ? StoredTime(from) : QString())
            .bind(QStringLiteral(":to"), to.isValid() ? StoredTime(to) : QStringLiteral("~"));
        BindFilter(query, names, filter);
    }

private:
    const WorklistKindNames &m_names;
    SqlQuery m_query;
};
