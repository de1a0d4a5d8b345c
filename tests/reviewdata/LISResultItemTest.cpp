#include "ReviewFixture.h"

#include "components/ComponentRegistry.h"
#include "components/LISOutbox.h"

namespace {

// A result goes to the host as the review shows it: value, unit and main range in the test's
// current unit, the flag judged on the stored value.
TEST_F(ReviewFixture, AQueuedResultGoesOutInTheTestsCurrentUnit)
{
    exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'mIU/L', Tests_UnitFactor = 2"
                        " WHERE Tests_Name = 'TSH'"));
    FinishedSample sample = StoredKinds[0].make(database(), QStringLiteral("TSH"));
    sample.Results[0].Value = 3.0;
    const qint32 resultId = storeWithResults(sample).ResultKeys.at(0);
    const std::shared_ptr<LISOutbox> outbox = New<LISOutbox>();
    outbox->Enqueue({resultId});

    const QList<LISResultItem> items = outbox->Queued(1);

    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].text, QStringLiteral("6.00"));
    EXPECT_EQ(items[0].units, QStringLiteral("mIU/L"));
    EXPECT_EQ(items[0].flags, QString());
    EXPECT_EQ(items[0].range, QStringLiteral("0.80-8.00"));
}

// A limit is rounded as review rounds it, in decimal: 0.145 is 0.15 with two decimals, where the
// double's binary digits (0.14499...) would give 0.14.
TEST_F(ReviewFixture, AQueuedResultsRangeIsRoundedInDecimal)
{
    exec(QStringLiteral("UPDATE TestRanges SET TR_LowLimit = 0.145 WHERE TR_RangeNum = 1"
                        " AND TR_TestsID = (SELECT Tests_ID FROM Tests WHERE Tests_Name = 'TSH')"));
    const qint32 resultId =
        storeWithResults(StoredKinds[0].make(database(), QStringLiteral("TSH"))).ResultKeys.at(0);
    const std::shared_ptr<LISOutbox> outbox = New<LISOutbox>();
    outbox->Enqueue({resultId});

    const QList<LISResultItem> items = outbox->Queued(1);

    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].range, QStringLiteral("0.15-4.00"));
}

} // namespace
