#include "platform/store/qclog/QCLogStatements.h"

#include "platform/store/SqliteRows.h"
#include "platform/store/StoredTime.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/RunJudgementTables.h"

#include <QHash>

namespace {

// Every column from the time index: no row of the table is read. The tests are named apart.
QString RunsStatement(bool bOneTest)
{
    return QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6")
               .arg(QCRunsTable::Id, QCRunsTable::TestsId, QCRunsTable::Status,
                    QCRunsTable::TimeCompleted, QCRunsTable::Rule, QCRunsTable::Name) +
           QStringLiteral(" WHERE %1 >= :from AND %1 < :after%2 ORDER BY %1 DESC, %3 DESC")
               .arg(QCRunsTable::TimeCompleted,
                    bOneTest ? QStringLiteral(" AND %1 = :test").arg(QCRunsTable::TestsId)
                             : QString(),
                    QCRunsTable::Id);
}

QString TestNamesStatement()
{
    return QStringLiteral("SELECT %1, %2 FROM %3")
        .arg(TestsTable::Id, TestsTable::TestName, TestsTable::Name);
}

// The first and the last second of the range as stored times; the end reaches to the next
// second, since the stored times carry milliseconds.
std::pair<QString, QString> RangeBounds(const QCLogSelection &selection)
{
    const auto second = [](const QDateTime &time) {
        QDateTime whole = time;
        whole.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
        return whole;
    };
    return {StoredTime(second(selection.from)), StoredTime(second(selection.to).addSecs(1))};
}

void RequireRange(const QCLogSelection &selection)
{
    if (!selection.from.isValid() || !selection.to.isValid())
        StoreError::Raise(StoreError::Refused,
                          QStringLiteral("A QC log range needs a start and an end."));
}

// The number of a name or verdict among those of the runs read so far, kept once: a list of
// thousands of runs names a few tests and verdicts.
template <typename Key, typename Value>
quint16 NumberOf(QHash<Key, quint16> &numbers, const Key &key, QList<Value> &values,
                 const Value &value, const char *what)
{
    if (const auto known = numbers.constFind(key); known != numbers.cend())
        return *known;
    if (values.size() > 0xFFFF)
        StoreError::Raise(
            StoreError::Failed,
            QStringLiteral("The QC log names more than 65,536 %1.").arg(QLatin1String(what)));
    values.append(value);
    return *numbers.insert(key, quint16(values.size() - 1));
}

} // namespace

QCLogStatements::QCLogStatements(const Database &database)
    : m_database(database),
      // Each test asked whether it has a run in the range, by the index of runs by test and time,
      // rather than every run of the range read.
      m_testsInRange(database,
                     QStringLiteral("SELECT %1, %2 FROM %3 WHERE EXISTS (SELECT 1 FROM %4"
                                    " WHERE %5 = %1 AND %6 >= :from AND %6 < :after)"
                                    " ORDER BY %2")
                         .arg(TestsTable::Id, TestsTable::TestName, TestsTable::Name,
                              QCRunsTable::Name, QCRunsTable::TestsId, QCRunsTable::TimeCompleted))
{}

void QCLogStatements::runs(const QCLogSelection &selection, QCLogRunBlock &into)
{
    if (selection.kind == QCLogSelection::Kind::NoRun)
        return;
    RequireRange(selection);
    const bool bOneTest = selection.kind == QCLogSelection::Kind::TestInRange;
    // Stepped on SQLite's handle, each text read only where it is new: a log of a busy day
    // holds tens of thousands of runs.
    SqliteRows query(m_database, RunsStatement(bOneTest));
    const auto [from, after] = RangeBounds(selection);
    query.bind(":from", from).bind(":after", after);
    if (bOneTest)
        query.bind(":test", selection.testId);
    QHash<qint32, QString> testNames;
    SqliteRows names(m_database, TestNamesStatement());
    while (names.next())
        testNames.insert(names.value<qint32>(0), names.value<QString>(1));
    // Test keys are small numbers: the number of each test's name (plus 1; 0 for none yet) is
    // found by its key, in a table for the usual keys and a hash for any other.
    constexpr qint32 TabledKeys = 1 << 16;
    std::vector<qint32> testOfId;
    QHash<qint32, qint32> testOfOtherId;
    QHash<QString, quint16> testOfName;
    QHash<std::pair<qint32, QString>, quint16> verdictOf;
    QCLogRunBlock::Run run{};
    // Runs one after the other mostly share their verdict: it is looked up when it changes.
    qint32 lastStatus = 0;
    QByteArray lastRule;
    StoredTimeReader completedAt;
    while (query.next()) {
        run.id = query.int32(0);
        const qint32 testId = query.int32(1);
        const bool tabled = testId >= 0 && testId < TabledKeys;
        if (tabled && size_t(testId) >= testOfId.size())
            testOfId.resize(size_t(testId) + 1, 0);
        qint32 &test = tabled ? testOfId[size_t(testId)] : testOfOtherId[testId];
        if (test == 0) {
            const auto name = testNames.constFind(testId);
            // A run of no test is no run of the log.
            if (name == testNames.cend())
                continue;
            test = NumberOf(testOfName, *name, into.tests, *name, "tests") + 1;
        }
        run.test = quint16(test - 1);
        const qint32 status = query.int32(2);
        const QByteArrayView rule = query.utf8(4);
        if (into.runs.empty() || status != lastStatus || rule != lastRule) {
            const QCLogRunBlock::Verdict verdict{status, query.value<QString>(4)};
            run.verdict = NumberOf(verdictOf, std::pair(status, verdict.rule), into.verdicts,
                                   verdict, "verdicts");
            lastStatus = status;
            lastRule = rule.toByteArray();
        }
        const std::optional<qint64> completed = completedAt(query.utf8(3));
        if (!completed)
            StoreError::Raise(
                StoreError::Failed,
                QStringLiteral("QC run %1 has no time it was completed.").arg(run.id));
        run.completed = *completed;
        into.runs.push_back(run);
    }
}

QList<QCLogTestRow> QCLogStatements::tests(const QCLogSelection &selection)
{
    if (selection.kind == QCLogSelection::Kind::NoRun)
        return {};
    RequireRange(selection);
    const auto [from, after] = RangeBounds(selection);
    m_testsInRange.bind(QStringLiteral(":from"), from).bind(QStringLiteral(":after"), after);
    m_testsInRange.exec();
    QList<QCLogTestRow> rows;
    while (m_testsInRange.next())
        rows.append({m_testsInRange.value<qint32>(0), m_testsInRange.value<QString>(1)});
    m_testsInRange.finish();
    return rows;
}

void QCLogRunBlock::clear()
{
    runs.clear();
    tests.clear();
    verdicts.clear();
}

QDateTime QCLogRunBlock::TimeCompleted(qint32 row) const
{
    return m_times.of(run(row).completed);
}

qint64 QCLogRunBlock::LocalSecond(qint32 row) const
{
    const qint64 completed = run(row).completed;
    const qint64 local = completed + qint64(m_times.offsetAt(completed)) * 1000;
    return local / 1000 - (local % 1000 < 0 ? 1 : 0);
}
