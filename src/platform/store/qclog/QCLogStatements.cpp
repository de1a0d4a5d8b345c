#include "platform/store/qclog/QCLogStatements.h"

#include "platform/store/StoredTime.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/RunJudgementTables.h"

#include <QTimeZone>

namespace {

QString RunsStatement(bool bOneTest)
{
    return QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 JOIN %7 ON %8 = %9")
               .arg(QCRunsTable::Id, TestsTable::TestName, QCRunsTable::Status,
                    QCRunsTable::TimeCompleted, QCRunsTable::Rule, QCRunsTable::Name,
                    TestsTable::Name, TestsTable::Id, QCRunsTable::TestsId) +
           QStringLiteral(" WHERE %1 >= :from AND %1 < :after%2 ORDER BY %1 DESC, %3 DESC")
               .arg(QCRunsTable::TimeCompleted,
                    bOneTest ? QStringLiteral(" AND %1 = :test").arg(QCRunsTable::TestsId)
                             : QString(),
                    QCRunsTable::Id);
}

// The first and the last second of the range; the end reaches to the next second, since the
// stored times carry milliseconds.
void BindRange(SqlQuery &query, const QCLogSelection &selection)
{
    const auto second = [](const QDateTime &time) {
        QDateTime whole = time;
        whole.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
        return whole;
    };
    query.bind(QStringLiteral(":from"), StoredTime(second(selection.from)))
        .bind(QStringLiteral(":after"), StoredTime(second(selection.to).addSecs(1)));
}

// A stored time in the system's zone, taken once: asking the C library for the local time of
// each of many rows costs a look at the zone file every time.
QDateTime LocalTimeOf(const QString &stored)
{
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    return stored.isEmpty() ? QDateTime()
                            : QDateTime::fromString(stored, Qt::ISODateWithMs).toTimeZone(zone);
}

void RequireRange(const QCLogSelection &selection)
{
    if (!selection.from.isValid() || !selection.to.isValid())
        StoreError::Raise(StoreError::Refused,
                          QStringLiteral("A QC log range needs a start and an end."));
}

} // namespace

QCLogStatements::QCLogStatements(const Database &database)
    : m_runsInRange(database, RunsStatement(false)),
      m_testRunsInRange(database, RunsStatement(true)),
      m_testsInRange(database,
                     QStringLiteral("SELECT DISTINCT %1, %2 FROM %3 JOIN %4 ON %5 = %1"
                                    " WHERE %6 >= :from AND %6 < :after ORDER BY %2")
                         .arg(QCRunsTable::TestsId, TestsTable::TestName, QCRunsTable::Name,
                              TestsTable::Name, TestsTable::Id, QCRunsTable::TimeCompleted))
{}

QList<QCLogRunRow> QCLogStatements::runs(const QCLogSelection &selection)
{
    if (selection.kind == QCLogSelection::Kind::NoRun)
        return {};
    RequireRange(selection);
    const bool bOneTest = selection.kind == QCLogSelection::Kind::TestInRange;
    SqlQuery &query = bOneTest ? m_testRunsInRange : m_runsInRange;
    BindRange(query, selection);
    if (bOneTest)
        query.bind(QStringLiteral(":test"), selection.testId);
    query.exec();
    QList<QCLogRunRow> rows;
    while (query.next())
        rows.append({query.value<qint32>(0), query.value<QString>(1), query.value<qint32>(2),
                     LocalTimeOf(query.value<QString>(3)), query.value<QString>(4)});
    query.finish();
    return rows;
}

QList<QCLogTestRow> QCLogStatements::tests(const QCLogSelection &selection)
{
    if (selection.kind == QCLogSelection::Kind::NoRun)
        return {};
    RequireRange(selection);
    BindRange(m_testsInRange, selection);
    m_testsInRange.exec();
    QList<QCLogTestRow> rows;
    while (m_testsInRange.next())
        rows.append({m_testsInRange.value<qint32>(0), m_testsInRange.value<QString>(1)});
    m_testsInRange.finish();
    return rows;
}
