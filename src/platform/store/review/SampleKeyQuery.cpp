#include "platform/store/review/SampleKeyQuery.h"

#include "platform/store/StoredTime.h"
#include "platform/store/run/SampleTables.h"
#include "platform/store/worklist/WorklistKeyQuery.h"

#include <QStringList>

namespace {

QString Statement(const WorklistKindNames &names)
{
    using namespace SamplesTable;
    QStringList conditions{
        QStringLiteral("%1 = :kind").arg(Kind),
        QStringLiteral("(:anyFrom OR %1 >= :from)").arg(TimeRead),
        QStringLiteral("(:anyTo OR %1 <= :to)").arg(TimeRead),
    };
    conditions << FilterConditions(names, CupNum);
    return QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %1 WHERE %5 ORDER BY %6, %1")
        .arg(Id, Name, names.table, names.key, conditions.join(QLatin1String(" AND ")), TimeRead);
}

} // namespace

SampleKeyQuery::SampleKeyQuery(const Database &database, const WorklistKindNames &names)
    : m_names(names), m_query(database, Statement(names))
{}

QList<qint32> SampleKeyQuery::run(const WorklistFilter &filter, const QDateTime &from,
                                  const QDateTime &to)
{
    // Stored times are UTC text of one length, so text order is time order.
    m_query.bind(QStringLiteral(":kind"), m_names.kind)
        .bind(QStringLiteral(":anyFrom"), !from.isValid())
        .bind(QStringLiteral(":from"), StoredTime(from))
        .bind(QStringLiteral(":anyTo"), !to.isValid())
        .bind(QStringLiteral(":to"), StoredTime(to));
    BindFilter(m_query, m_names, filter);
    m_query.exec();
    QList<qint32> keys;
    while (m_query.next())
        keys.append(m_query.value<qint32>(0));
    m_query.finish();
    return keys;
}
