/*
 * Builds and runs the statements that list the key and cup of each entry of one kind that matches
 * a filter, in key order. The joined matching statement is prepared once in the constructor. Its
 * conditions come from FilterConditions, and BindFilter fills their placeholders under the same
 * criteria tests, so the two must change together. run takes a shortcut when no criterion is set,
 * reading the Worklist table alone.
 */
#include "platform/store/worklist/WorklistKeyQuery.h"

#include "platform/store/Database.h"
#include "platform/store/SqliteRows.h"
#include "platform/store/worklist/WorklistTable.h"

#include <QStringList>
#include <algorithm>

QString TextPlaceholder(qsizetype index)
{
    // Placeholders are numbered by criterion index: index 2 gives ":text2", paired with
    // ":anyText2".
    return QStringLiteral(":text%1").arg(index);
}

QString AnyTextPlaceholder(qsizetype index)
{
    return QStringLiteral(":anyText%1").arg(index);
}

namespace {

// Every entry of the kind, read from the Worklist index alone.
QString AllStatement()
{
    // Both %1 are replaced by the key column, so the rows come selected and sorted by key.
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :kind ORDER BY %1")
        .arg(WorklistTable::Id, WorklistTable::SampleCupNum, WorklistTable::Name,
             WorklistTable::Kind);
}

QString MatchingStatement(const WorklistKindNames &names)
{
    // The kind condition comes first, then one condition per criterion, all joined with AND.
    QStringList conditions{QStringLiteral("%1 = :kind").arg(WorklistTable::Kind)};
    conditions << FilterConditions(names, WorklistTable::SampleCupNum);
    // The inner join drops any Worklist entry of the kind that has no row in the kind's table.
    return QStringLiteral("SELECT %1, %2 FROM %3 JOIN %4 ON %5 = %1 WHERE %6 ORDER BY %1")
        .arg(WorklistTable::Id, WorklistTable::SampleCupNum, WorklistTable::Name, names.table,
             names.key, conditions.join(QLatin1String(" AND ")));
}

} // namespace

// Every criterion is "(:anyX OR column matches :x)", so one prepared statement serves any mix
// of empty and given criteria and each placeholder occurs once.
QStringList FilterConditions(const WorklistKindNames &names, QLatin1String cupColumn)
{
    // When the filter's cup is 0, :anyCup is true and the condition holds whatever the column
    // holds.
    QStringList conditions{QStringLiteral("(:anyCup OR %1 = :cup)").arg(cupColumn)};
    // ESCAPE '\\' reaches SQL as a single backslash, the escape WorklistPrefixPattern puts before
    // each literal \, % and _.
    for (qsizetype index = 0; index < qsizetype(names.textCriteria.size()); ++index)
        conditions << QStringLiteral("(%1 OR %2 LIKE %3 ESCAPE '\\')")
                          .arg(AnyTextPlaceholder(index), names.textCriteria[index],
                               TextPlaceholder(index));
    // BindFilter tests the same emptiness, so a placeholder is bound exactly when it appears in
    // the statement.
    if (!names.codeCriterion.isEmpty())
        conditions << QStringLiteral("(:anyCode OR %1 = :code)").arg(names.codeCriterion);
    return conditions;
}

QString WorklistPrefixPattern(const QString &text)
{
    // For example, "a_b" becomes "a\_b%", matching texts beginning with "a_b". An empty text
    // becomes "%", which matches everything.
    QString pattern;
    pattern.reserve(text.size() + 2);
    for (const QChar character : text) {
        if (character == QLatin1Char('\\') || character == QLatin1Char('%') ||
            character == QLatin1Char('_'))
            pattern += QLatin1Char('\\');
        pattern += character;
    }
    return pattern + QLatin1Char('%');
}

// The database and names are held by reference, so both must outlive this query.
WorklistKeyQuery::WorklistKeyQuery(const Database &database, const WorklistKindNames &names)
    : m_database(database), m_names(names), m_matching(database, MatchingStatement(names))
{}

template <typename Query> QList<WorklistKey> WorklistKeyQuery::keysOf(Query &query)
{
    QList<WorklistKey> keys;
    // Column 0 is the key and column 1 is the cup.
    while (query.next())
        keys.append({query.template value<qint32>(0), query.template value<qint32>(1)});
    return keys;
}

QList<WorklistKey> WorklistKeyQuery::run(const WorklistFilter &filter)
{
    // A filter with cup 0, code 0 and texts {"", ""} takes the shortcut. Text positions beyond the
    // kind's criteria are checked too.
    const bool everything = filter.sampleCupNum == 0 && filter.code == 0 &&
                            std::all_of(filter.texts.begin(), filter.texts.end(),
                                        [](const QString &text) { return text.isEmpty(); });
    if (everything) {
        // Every entry of a kind is read each time a screen shows the worklist: read in place.
        SqliteRows all(m_database, AllStatement());
        all.bind(":kind", m_names.kind);
        return keysOf(all);
    }
    // Every placeholder is bound again before each exec. The rows are read before finish, the same
    // order select uses in WorklistKindStatements.
    m_matching.bind(QStringLiteral(":kind"), m_names.kind);
    BindFilter(m_matching, m_names, filter);
    m_matching.exec();
    QList<WorklistKey> keys = keysOf(m_matching);
    m_matching.finish();
    return keys;
}
