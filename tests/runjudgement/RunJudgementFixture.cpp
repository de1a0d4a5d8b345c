/*
 * Query helpers of the run judgement fixture, each reading the first column of the first row a
 * statement returns, optionally bound to :name, plus a fixed clock and a builder of finished
 * results.
 */
#include "RunJudgementFixture.h"

#include "platform/store/SqlQuery.h"

namespace {

template <typename T>
T FirstValue(const Database &database, const QString &statement, const QString &name)
{
    SqlQuery query(database, statement);
    // Binds :name only when a name is given, so statements without that placeholder run with a
    // null name.
    if (!name.isNull())
        query.bind(QStringLiteral(":name"), name);
    query.exec();
    // No row yields T(): 0, 0.0 or an empty string, which a caller cannot tell from a stored zero.
    const T value = query.next() ? query.value<T>(0) : T();
    // Finishes the query so no statement stays open on the database once the value is read.
    query.finish();
    return value;
}

} // namespace

qint32 RunJudgementFixture::intValue(const QString &statement, const QString &name) const
{
    return FirstValue<qint32>(database(), statement, name);
}

double RunJudgementFixture::realValue(const QString &statement, const QString &name) const
{
    return FirstValue<double>(database(), statement, name);
}

QString RunJudgementFixture::textValue(const QString &statement, const QString &name) const
{
    return FirstValue<QString>(database(), statement, name);
}

void RunJudgementFixture::exec(const QString &statement) const
{
    SqlQuery(database(), statement).exec();
}

qint32 RunJudgementFixture::controlId(const QString &controlName) const
{
    return intValue(QStringLiteral("SELECT Controls_ID FROM Controls WHERE Controls_Name = :name"),
                    controlName);
}

qint32 RunJudgementFixture::testId(const QString &testName) const
{
    return intValue(QStringLiteral("SELECT Tests_ID FROM Tests WHERE Tests_Name = :name"),
                    testName);
}

QDateTime RunJudgementFixture::TimeOf(int minute)
{
    // A fixed UTC base advanced by whole minutes: minute n is 60 × n seconds after 09:00.
    return QDateTime(QDate(2026, 12, 14), QTime(9, 0), Qt::UTC).addSecs(60 * minute);
}

// Fills test, status, value and kit lot; every other field keeps its default.
FinishedResult ResultOf(const QString &test, double value, qint32 kitLot, qint32 status)
{
    FinishedResult result;
    result.TestName = test;
    result.Status = status;
    result.Value = value;
    result.KitLot = kitLot;
    return result;
}
