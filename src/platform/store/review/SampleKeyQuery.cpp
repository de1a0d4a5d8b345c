#include "platform/store/review/SampleKeyQuery.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/run/SampleTables.h"

#include <QStringList>

namespace {

// The first count of a probe, how much each next one counts more, and the count past which the
// index by time is read whatever the others hold.
constexpr qint32 FirstProbe = 256;
constexpr qint32 ProbeGrowth = 4;
constexpr qint32 LastProbe = 16384;

// A column read from another index than its own, or from none: the unary plus keeps SQLite from
// reading the rows from its index.
QString Unindexed(QLatin1String column, bool unindexed)
{
    return unindexed ? QStringLiteral("+") + column : QString(column);
}

QString TextCondition(const WorklistKindNames &names, qsizetype index, bool unindexed)
{
    return QStringLiteral("%1 LIKE %2 ESCAPE '\\'")
        .arg(Unindexed(names.textCriteria[index], unindexed), TextPlaceholder(index));
}

// How many rows (up to `limit`) the statement counts, with `bind` binding its other values.
template <typename Bind>
qint32 Probe(const Database &database, const QString &statement, qint32 limit, Bind bind)
{
    SqlQuery probe(database, statement);
    bind(probe);
    probe.bind(QStringLiteral(":limit"), limit).exec();
    const qint32 counted = probe.next() ? probe.value<qint32>(0) : 0;
    probe.finish();
    return counted;
}

QStringList CodeConditions(const WorklistKindNames &names, const WorklistFilter &filter)
{
    if (names.codeCriterion.isEmpty() || filter.code == 0)
        return {};
    return {QStringLiteral("%1 = :code").arg(names.codeCriterion)};
}

} // namespace

QStringList SampleKeyQuery::SampleConditions(const WorklistFilter &filter)
{
    if (filter.sampleCupNum == 0)
        return {};
    return {QStringLiteral("%1 = :cup").arg(SamplesTable::CupNum)};
}

QStringList SampleKeyQuery::KindConditions(const WorklistKindNames &names,
                                           const WorklistFilter &filter)
{
    QStringList conditions;
    for (qsizetype index = 0; index < qsizetype(names.textCriteria.size()); ++index) {
        if (!filter.texts.value(index).isEmpty())
            conditions << TextCondition(names, index, true);
    }
    return conditions << CodeConditions(names, filter);
}

QString SampleKeyQuery::Statement(const WorklistKindNames &names, const QString &columns,
                                  const WorklistFilter &filter, qint32 lDriver)
{
    using namespace SamplesTable;
    const bool byTime = lDriver == TimeIndex;
    // Plain bounds, so that a year of samples is not read to find a day's: an open end is bound
    // past every stored time (Bind).
    QStringList conditions{
        QStringLiteral("%1 = :kind").arg(Unindexed(Kind, !byTime)),
        QStringLiteral("%1 >= :from").arg(Unindexed(TimeRead, !byTime)),
        QStringLiteral("%1 <= :to").arg(Unindexed(TimeRead, !byTime)),
    };
    conditions << SampleConditions(filter);
    for (qsizetype index = 0; index < qsizetype(names.textCriteria.size()); ++index) {
        if (!filter.texts.value(index).isEmpty())
            conditions << TextCondition(names, index, index != lDriver);
    }
    conditions << CodeConditions(names, filter);
    // The table read first is the one whose index the samples come from.
    const QString tables =
        byTime
            ? QStringLiteral("%1 CROSS JOIN %2 ON %3 = %4").arg(Name, names.table, names.key, Id)
            : QStringLiteral("%1 CROSS JOIN %2 ON %3 = %4").arg(names.table, Name, Id, names.key);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5")
        .arg(columns, tables, conditions.join(QLatin1String(" AND ")), TimeRead, Id);
}

qint32 SampleKeyQuery::Driver(const Database &database, const WorklistKindNames &names,
                              std::span<const qint32> indexed, const WorklistFilter &filter,
                              const QDateTime &from, const QDateTime &to)
{
    using namespace SamplesTable;
    QList<std::pair<qint32, QString>> probes;
    for (const qint32 index : indexed) {
        if (filter.texts.value(index).isEmpty())
            continue;
        probes.append({index, QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2"
                                             " LIMIT :limit)")
                                  .arg(names.table, TextCondition(names, index, false))});
    }
    if (probes.isEmpty())
        return TimeIndex;
    const QString inRange =
        QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 WHERE %2 = :kind AND %3 >= :from"
                       " AND %3 <= :to LIMIT :limit)")
            .arg(Name, Kind, TimeRead);
    for (qint32 limit = FirstProbe; limit <= LastProbe; limit *= ProbeGrowth) {
        qint32 fewest = Probe(database, inRange, limit, [&](SqlQuery &probe) {
            probe.bind(QStringLiteral(":kind"), names.kind)
                .bind(QStringLiteral(":from"), From(from))
                .bind(QStringLiteral(":to"), To(to));
        });
        qint32 driver = TimeIndex;
        for (const auto &[index, statement] : probes) {
            const qint32 counted = Probe(database, statement, limit, [&](SqlQuery &probe) {
                probe.bind(TextPlaceholder(index), WorklistPrefixPattern(filter.texts.at(index)));
            });
            if (counted < fewest) {
                fewest = counted;
                driver = index;
            }
        }
        if (fewest < limit)
            return driver;
    }
    return TimeIndex;
}
