/*
 * Checks that ControlWriteTransaction passes begin, commit and rollback on to the attached store
 * only when they change its state. A begin goes through only while no transaction is open, and a
 * commit or rollback only while one is. A recording store notes each call it receives as one
 * letter, and the cases compare the asks made with the calls that got through. Two further tests
 * cover a rollback that throws and Exists across Attach and Release.
 */
#include "qc/ControlWriteTransaction.h"

#include "components/ComError.h"
#include "components/QCData.h"

#include <gtest/gtest.h>

namespace {

// What reached the store, one letter a call: B begin, C commit, R roll back.
class RecordedTransaction final : public QCDETransaction
{
public:
    void BeginTrans() override { calls += QLatin1Char('B'); }
    void CommitTrans() override { calls += QLatin1Char('C'); }
    void RollbackTrans() override
    {
        calls += QLatin1Char('R');
        // The letter is recorded before the throw, so a failed rollback still shows as having
        // reached the store.
        if (bFailRollback)
            throw ComError(QCDERecordset::WriteRefused, QStringLiteral("store"), QString());
    }
    QString calls;
    // When set, every rollback throws a WriteRefused ComError.
    bool bFailRollback = false;
};

struct SequenceCase
{
    const char *name;
    // The screen's asks, one letter each: b begin, c commit, r roll back.
    const char *asks;
    const char *calls;
};

class WriteTransactionTest : public ::testing::TestWithParam<SequenceCase>
{};

TEST_P(WriteTransactionTest, BeginsOnlyWhenClosedAndEndsOnlyWhenOpen)
{
    const SequenceCase &c = GetParam();
    // Kept as a shared pointer so the test can read calls after handing the store to Attach.
    auto store = std::make_shared<RecordedTransaction>();
    ControlWriteTransaction transaction;
    transaction.Attach(store);
    // Anything other than 'b' or 'c' is taken as a rollback.
    for (const char ask : std::string(c.asks)) {
        if (ask == 'b')
            transaction.Begin();
        else if (ask == 'c')
            transaction.Commit();
        else
            transaction.Rollback();
    }
    EXPECT_EQ(store->calls, QString::fromLatin1(c.calls));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteTransactionTest,
    ::testing::Values(
        SequenceCase{"BeginCommit", "bc", "BC"}, SequenceCase{"BeginRollback", "br", "BR"},
        // An edit's begin is carried into the save, which begins none of its own.
        SequenceCase{"SecondBeginJoinsTheOpenOne", "bbc", "BC"},
        SequenceCase{"NothingToCommit", "c", ""}, SequenceCase{"NothingToRollBack", "r", ""},
        SequenceCase{"CommittedOnce", "bcc", "BC"}, SequenceCase{"RolledBackOnce", "brr", "BR"},
        SequenceCase{"NextWriteBeginsAnew", "bcbr", "BCBR"}),
    [](const ::testing::TestParamInfo<SequenceCase> &info) { return info.param.name; });

TEST(WriteTransactionFailureTest, AFailedRollbackStillEndsTheTransaction)
{
    auto store = std::make_shared<RecordedTransaction>();
    store->bFailRollback = true;
    ControlWriteTransaction transaction;
    transaction.Attach(store);
    transaction.Begin();
    // The first rollback throws, yet it ends the transaction.
    EXPECT_THROW(transaction.Rollback(), ComError);
    // Nothing is open, so the second rollback reaches no store, and the Begin that follows is
    // passed on, giving "BRB".
    transaction.Rollback();
    transaction.Begin();
    EXPECT_EQ(store->calls, QStringLiteral("BRB"));
}

TEST(WriteTransactionFailureTest, ExistsWhileAttached)
{
    ControlWriteTransaction transaction;
    EXPECT_FALSE(transaction.Exists());
    transaction.Attach(std::make_shared<RecordedTransaction>());
    EXPECT_TRUE(transaction.Exists());
    // Release detaches the store, so Exists is false again.
    transaction.Release();
    EXPECT_FALSE(transaction.Exists());
}

} // namespace
