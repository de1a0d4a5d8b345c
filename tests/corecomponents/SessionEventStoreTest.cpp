#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"

namespace {

class SessionEventStoreTest : public CoreComponentsFixture
{};

TEST_F(SessionEventStoreTest, KeepsEveryValueAcrossProgramStarts)
{
    SessionEventRecord record;
    record.DateTime = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58, 123));
    record.Number = static_cast<qint32>(0x80047D16u);
    record.Code = AppErrorCode(record.Number);
    record.Message = QStringLiteral("Écran «réactifs»; 'quoted' -- text");
    record.Source = QStringLiteral(" Main | RunTessaryn | ");
    record.AdditionalString = QString(255, QLatin1Char('x'));
    record.UserID = QStringLiteral("DIAG");
    record.Level = 2;
    record.SeverityLevel = 13;
    record.Fatal = true;
    const qint64 id = New<SessionEventStore>()->Add(record);
    EXPECT_GT(id, 0);

    reopenDatabase();
    const QList<SessionEventRecord> kept = keptRecords();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].ID, id);
    EXPECT_EQ(kept[0].DateTime, record.DateTime);
    EXPECT_EQ(kept[0].Number, record.Number);
    EXPECT_EQ(kept[0].Code, record.Code);
    EXPECT_EQ(kept[0].Message, record.Message);
    EXPECT_EQ(kept[0].Source, record.Source);
    EXPECT_EQ(kept[0].AdditionalString, record.AdditionalString);
    EXPECT_EQ(kept[0].UserID, record.UserID);
    EXPECT_EQ(kept[0].Level, record.Level);
    EXPECT_EQ(kept[0].SeverityLevel, record.SeverityLevel);
    EXPECT_TRUE(kept[0].Fatal);
}

TEST_F(SessionEventStoreTest, FindsRecordsByTimeByRangeAndByNumber)
{
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 0));
    const qint64 first = keep(100, 0, noon.addSecs(-60));
    const qint64 second = keep(200, 1, noon);
    const qint64 third = keep(100, 2, noon.addSecs(60));
    const qint64 fourth = keep(300, 1, noon.addSecs(120));
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_LT(third, fourth);

    const auto store = New<SessionEventStore>();
    auto numbers = [](const QList<SessionEventRecord> &records) {
        QList<qint32> found;
        for (const SessionEventRecord &record : records)
            found << record.Number;
        return found;
    };
    // Both ends are included.
    EXPECT_EQ(numbers(store->EventsBetween(noon, noon.addSecs(60))), QList<qint32>({200, 100}));
    EXPECT_EQ(numbers(store->EventsBetween(noon.addSecs(1), noon.addSecs(59))), QList<qint32>());
    EXPECT_EQ(numbers(store->EventsFrom(second, fourth)), QList<qint32>({200, 100}));

    EXPECT_EQ(store->LastOf({100}, AfterEveryID)->ID, third);
    EXPECT_EQ(store->LastOf({100}, third)->ID, first);
    EXPECT_EQ(store->LastOf({100, 200}, third)->ID, second);
    EXPECT_FALSE(store->LastOf({100}, first).has_value());
    EXPECT_FALSE(store->LastOf({}, AfterEveryID).has_value());
    EXPECT_FALSE(store->LastOf({999}, AfterEveryID).has_value());
}

TEST_F(SessionEventStoreTest, DeletesOnlyRecordsOlderThanTheLimit)
{
    const QDateTime now = QDateTime::currentDateTime();
    keep(1, 0, now.addDays(-10));
    keep(2, 0, now.addDays(-5).addSecs(-1));
    keep(3, 0, now.addDays(-5).addSecs(1));
    keep(4, 0, now);

    EXPECT_EQ(New<SessionEventStore>()->DeleteBefore(now.addDays(-5)), 2);
    const QList<SessionEventRecord> kept = keptRecords();
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].Number, 3);
    EXPECT_EQ(kept[1].Number, 4);
}

} // namespace
