#include "platform/store/review/SampleKeyQuery.h"

#include "platform/store/run/SampleTables.h"

#include <QStringList>

QString SampleKeyQuery::Statement(const WorklistKindNames &names, const QString &columns)
{
    using namespace SamplesTable;
    QStringList conditions{
        QStringLiteral("%1 = :kind").arg(Kind),
        // Plain bounds, so that a year of samples is not read to find a day's: an open end is
        // bound past every stored time (Bind).
        QStringLiteral("%1 >= :from").arg(TimeRead),
        QStringLiteral("%1 <= :to").arg(TimeRead),
    };
    conditions << FilterConditions(names, CupNum);
    return QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5 WHERE %6 ORDER BY %7, %5")
        .arg(columns, Name, names.table, names.key, Id, conditions.join(QLatin1String(" AND ")),
             TimeRead);
}

SampleKeyQuery::SampleKeyQuery(const Database &database, const WorklistKindNames &names)
    : m_names(names), m_query(database, Statement(names, SamplesTable::Id))
{}

QList<qint32> SampleKeyQuery::run(const WorklistFilter &filter, const QDateTime &from,
                                  const QDateTime &to)
{
    Bind(m_query, m_names, filter, from, to);
    m_query.exec();
    QList<qint32> keys;
    while (m_query.next())
        keys.append(m_query.value<qint32>(0));
    m_query.finish();
    return keys;
}
