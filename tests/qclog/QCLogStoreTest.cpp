// The QC log's data-access wrapper and records over the stored QC runs.
#include "QCLogFixture.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/QCLogData.h"
#include "support/RunSamples.h"

#include <functional>

namespace {

// Every run and range is pinned to this one fixed day, so the cases do not depend on the date the
// tests run.
const QDate Day(2026, 12, 14);

// The millisecond argument lets a run sit half a second before midnight (23:59:59.500), which
// tests whether a range ending at 23:59:59 still covers it.
QDateTime At(int hour, int minute, int second, int msec = 0, const QDate &date = Day)
{
    return QDateTime(date, QTime(hour, minute, second, msec));
}

class QCLogStoreTest : public QCLogFixture
{
protected:
    // Four THYROID level-2 runs are stored: TSH at midnight, FT4 at noon, TSH at 23:59:59.500 and
    // TSH at midnight of the next day. Both recordsets are then opened with NoRun, so they start
    // without rows, and the two records are attached to the wrapper's recordsets to read its
    // current rows.
    void SetUp() override
    {
        QCLogFixture::SetUp();
        m_first = StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("TSH"), 4.8, At(0, 0, 0));
        m_noon = StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("FT4"), 1.45, At(12, 0, 0));
        m_last =
            StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("TSH"), 4.9, At(23, 59, 59, 500));
        m_nextDay = StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("TSH"), 4.7,
                             At(0, 0, 0, 0, Day.addDays(1)));
        m_wrapper = New<QCLogDAWrapper>();
        m_run = New<QCLogRun>();
        m_test = New<QCLogTest>();
        m_wrapper->Open(QCLogRunsRecordset, QCLogSelection::NoRun());
        m_wrapper->Open(QCLogTestsRecordset, QCLogSelection::NoRun());
        m_run->Attach(m_wrapper->Recordsets());
        m_test->Attach(m_wrapper->Recordsets());
    }

    // Requeries the runs recordset with the selection and walks it to Eof, reading each ID through
    // m_run, so the list keeps the order the wrapper returns.
    QList<qint32> runIds(const QCLogSelection &selection)
    {
        m_wrapper->Requery(selection, QCLogRunsRecordset);
        QList<qint32> ids;
        for (; !m_wrapper->Eof(QCLogRunsRecordset); m_wrapper->MoveNext(QCLogRunsRecordset))
            ids.append(m_run->QCRunID());
        return ids;
    }

    // Each row becomes "name=id", read through m_test from the wrapper's current tests row.
    QStringList tests(const QCLogSelection &selection)
    {
        m_wrapper->Requery(selection, QCLogTestsRecordset);
        QStringList names;
        for (; !m_wrapper->Eof(QCLogTestsRecordset); m_wrapper->MoveNext(QCLogTestsRecordset))
            names.append(QStringLiteral("%1=%2").arg(m_test->TestName()).arg(m_test->TestID()));
        return names;
    }

    // IDs returned by StoreRun, matched against the rows read back.
    qint32 m_first = 0, m_noon = 0, m_last = 0, m_nextDay = 0;
    std::shared_ptr<QCLogDAWrapper> m_wrapper;
    std::shared_ptr<QCLogRun> m_run;
    std::shared_ptr<QCLogTest> m_test;
};

TEST_F(QCLogStoreTest, ARangeHoldsTheRunsOfBothEndsToTheSecondNewestFirst)
{
    const qint32 tsh = RunSamples::TestId(database(), QStringLiteral("TSH"));
    const QHash<QString, qint32> run = {{QStringLiteral("first"), m_first},
                                        {QStringLiteral("noon"), m_noon},
                                        {QStringLiteral("last"), m_last},
                                        {QStringLiteral("nextDay"), m_nextDay}};
    struct Case
    {
        const char *name;
        QCLogSelection selection;
        QStringList expected;
    };
    // "The whole day" ends at 23:59:59 yet holds the 23:59:59.500 run, so the end compares to the
    // second. Moving both ends in by one second leaves only noon. Selecting TSH drops the noon FT4
    // run. Every expected list is newest first.
    const Case cases[] = {
        {"the whole day",
         QCLogSelection::Range(At(0, 0, 0), At(23, 59, 59)),
         {"last", "noon", "first"}},
        {"one instant", QCLogSelection::Range(At(12, 0, 0), At(12, 0, 0)), {"noon"}},
        {"up to the second before", QCLogSelection::Range(At(0, 0, 1), At(23, 59, 58)), {"noon"}},
        {"into the next day",
         QCLogSelection::Range(At(23, 0, 0), At(0, 0, 0, 0, Day.addDays(1))),
         {"nextDay", "last"}},
        {"one test",
         QCLogSelection::TestInRange(tsh, At(0, 0, 0), At(23, 59, 59)),
         {"last", "first"}},
        {"no run", QCLogSelection::NoRun(), {}},
    };
    // The trace names the failing case, and the run names are mapped to their stored IDs before
    // comparing.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<qint32> expected;
        for (const QString &name : c.expected)
            expected.append(run.value(name));
        EXPECT_EQ(runIds(c.selection), expected);
    }
}

TEST_F(QCLogStoreTest, TheRecordsReadTheCurrentRunAndTheTestsOfTheRange)
{
    // A range of one instant puts the runs recordset on the noon run, which the record then reads.
    m_wrapper->Requery(QCLogSelection::Range(At(12, 0, 0), At(12, 0, 0)), QCLogRunsRecordset);
    EXPECT_EQ(m_run->QCRunID(), m_noon);
    EXPECT_EQ(m_run->TestName(), QStringLiteral("FT4"));
    EXPECT_EQ(m_run->Status(), 1);
    EXPECT_EQ(m_run->TimeCompleted(), At(12, 0, 0));

    const qint32 tsh = RunSamples::TestId(database(), QStringLiteral("TSH"));
    const qint32 ft4 = RunSamples::TestId(database(), QStringLiteral("FT4"));
    EXPECT_EQ(tests(QCLogSelection::Range(At(0, 0, 0), At(23, 59, 59))),
              QStringList({QStringLiteral("FT4=%1").arg(ft4), QStringLiteral("TSH=%1").arg(tsh)}));
    // A test selection still lists every test of its range.
    EXPECT_EQ(tests(QCLogSelection::TestInRange(tsh, At(23, 0, 0), At(23, 59, 59))),
              QStringList({QStringLiteral("TSH=%1").arg(tsh)}));
    // No run completed between 01:00 and 02:00, so no test is listed.
    EXPECT_TRUE(tests(QCLogSelection::Range(At(1, 0, 0), At(2, 0, 0))).isEmpty());
}

TEST_F(QCLogStoreTest, ReadingPastTheRowsOrAnUnknownRecordsetRaises)
{
    struct Case
    {
        const char *name;
        std::function<void()> call;
        qint32 number;
    };
    // The records were opened with NoRun, so they have no current row, and reading one raises. The
    // first three cases share one number, recordsets 20 and 107 share another, and the last two
    // cases each have their own.
    const Case cases[] = {
        {"no current run", [this] { m_run->QCRunID(); }, static_cast<qint32>(0x800A0BCDu)},
        {"no current test", [this] { m_test->TestName(); }, static_cast<qint32>(0x800A0BCDu)},
        {"past the end", [this] { m_wrapper->MoveNext(QCLogRunsRecordset); },
         static_cast<qint32>(0x800A0BCDu)},
        {"recordset 20", [this] { m_wrapper->Eof(20); }, static_cast<qint32>(0x800A0CC1u)},
        {"open 107", [this] { m_wrapper->Open(107, QCLogSelection::NoRun()); },
         static_cast<qint32>(0x800A0CC1u)},
        {"a range without an end",
         [this] {
             // A default QDateTime serves as the missing range end.
             m_wrapper->Requery(QCLogSelection::Range(At(0, 0, 0), QDateTime()),
                                QCLogRunsRecordset);
         },
         static_cast<qint32>(0x80040E21u)},
        {"a closed record",
         [this] {
             // Closing the record first makes the read that follows fail differently from a read
             // with no current row.
             m_run->Close();
             m_run->TestName();
         },
         static_cast<qint32>(0x800A0E78u)},
    };
    // A call that returns normally is reported as a failure. Any exception other than ComError
    // escapes the catch and fails the test.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "nothing raised";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), c.number);
        }
    }
}

} // namespace
