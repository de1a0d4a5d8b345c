/*
 * Checks the session event store against the fixture's database. Records written through Add come
 * back field for field after a reopen. SpanBetween with EventsIn finds records by time, EventsFrom
 * by ID range, LastOf by number below an ID, and DeleteBefore removes old ones. A span is counted
 * first and then paged with EventsIn, and the pages stay within what was counted. The last test
 * reads SQLite's query plan to show that counting and paging use an index, with no scan or sort.
 */
#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/session/SessionEventTable.h"

namespace {

class SessionEventStoreTest : public CoreComponentsFixture
{};

// Each field gets a value that a round trip could alter: milliseconds in the time, quotes, a
// double dash and non-ASCII letters in the message, spaces at both ends of the source, and a
// 255-character string.
TEST_F(SessionEventStoreTest, KeepsEveryValueAcrossProgramStarts)
{
    SessionEventRecord record;
    record.DateTime = QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58, 123));
    // The unsigned constant is above the qint32 range, so the cast gives a negative Number, and
    // the store must keep its sign.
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

    // The values are read back only after the database is reopened, so the check covers what was
    // written, not what the store object still holds.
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
    // Numbers 100 and 200 are reused so LastOf can pick among them. Rising IDs in the order
    // records were kept are what the ID-bounded lookups below rely on.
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
    // Counts the span, then pages all of it in one call, from offset 0 for Count records.
    const auto between = [&](const QDateTime &from, const QDateTime &to) {
        const SessionEventSpan span = store->SpanBetween(from, to);
        return numbers(store->EventsIn(span, 0, span.Count));
    };
    // Both ends are included.
    EXPECT_EQ(between(noon, noon.addSecs(60)), QList<qint32>({200, 100}));
    // A range strictly between two records holds none: it starts after 200 at noon and ends before
    // 100 at noon+60s.
    EXPECT_EQ(between(noon.addSecs(1), noon.addSecs(59)), QList<qint32>());
    // Only 200 and 100 come back, not 300, so EventsFrom includes its lower ID and excludes its
    // upper one.
    EXPECT_EQ(numbers(store->EventsFrom(second, fourth)), QList<qint32>({200, 100}));

    // LastOf gives the highest-ID record with a listed number and an ID strictly below the bound.
    // With AfterEveryID that is third. Below third it is first. With {100, 200} below third,
    // second outranks first.
    EXPECT_EQ(store->LastOf({100}, AfterEveryID)->ID, third);
    EXPECT_EQ(store->LastOf({100}, third)->ID, first);
    EXPECT_EQ(store->LastOf({100, 200}, third)->ID, second);
    EXPECT_FALSE(store->LastOf({100}, first).has_value());
    // An empty number list, or a number never kept, yields no record rather than an error.
    EXPECT_FALSE(store->LastOf({}, AfterEveryID).has_value());
    EXPECT_FALSE(store->LastOf({999}, AfterEveryID).has_value());
}

TEST_F(SessionEventStoreTest, DeletesOnlyRecordsOlderThanTheLimit)
{
    // Records sit one second either side of the five-day limit. DeleteBefore removes numbers 1 and
    // 2, keeps 3 and 4, and returns the 2 it deleted.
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

TEST_F(SessionEventStoreTest, ASpanIsCountedOnceAndItsPagesLeaveOutRecordsKeptSince)
{
    const QDateTime noon(QDate(2024, 3, 1), QTime(12, 0));
    // Records 90 and 91 lie just outside the range, so a count of 5 shows that both ends are
    // applied.
    keep(90, 0, noon.addSecs(-1));
    for (qint32 number = 1; number <= 5; ++number)
        keep(number, 1, noon.addSecs(number));
    keep(91, 0, noon.addSecs(3600));
    const auto store = New<SessionEventStore>();
    const SessionEventSpan span = store->SpanBetween(noon, noon.addSecs(600));
    EXPECT_EQ(span.Count, 5);
    // Kept later, though its time is inside the range.
    keep(6, 1, noon.addSecs(10));

    struct Page
    {
        qint32 offset;
        qint32 count;
        QList<qint32> numbers;
    };
    // Pages of two walk the span. Offset 4 yields only 5 and offset 5 yields nothing, because the
    // span counted 5. A page of 20 still leaves out number 6.
    const Page pages[] = {
        {0, 2, {1, 2}}, {2, 2, {3, 4}}, {4, 2, {5}}, {5, 2, {}}, {0, 20, {1, 2, 3, 4, 5}},
    };
    for (const Page &page : pages) {
        QList<qint32> numbers;
        for (const SessionEventRecord &record : store->EventsIn(span, page.offset, page.count))
            numbers << record.Number;
        EXPECT_EQ(numbers, page.numbers) << page.offset << "+" << page.count;
    }
    EXPECT_EQ(store->SpanBetween(noon, noon.addSecs(600)).Count, 6) << "a new count sees it";

    // A range with no records counts 0, and paging it gives an empty list.
    const SessionEventSpan none = store->SpanBetween(noon.addSecs(7200), noon.addSecs(9000));
    EXPECT_EQ(none.Count, 0);
    EXPECT_TRUE(store->EventsIn(none, 0, 20).isEmpty());
}

// A long session is counted from the time index and paged along the primary key: neither reads
// the whole table nor sorts it.
TEST_F(SessionEventStoreTest, CountAndPageAreServedByAnIndex)
{
    // Each statement is paired with text its plan must show. Column 3 of SQLite's EXPLAIN QUERY
    // PLAN rows is the step detail. The joined details must contain that text and contain neither
    // SCAN, a walk of the table, nor TEMP B-TREE, a sort.
    const std::pair<QString, const char *> statements[] = {
        {SessionEventTable::SpanStatement(), "COVERING INDEX SessionEvents_DateTime"},
        {SessionEventTable::PageStatement(), "INTEGER PRIMARY KEY"},
    };
    for (const auto &[statement, index] : statements) {
        SqlQuery plan(database(), QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
        plan.exec();
        QStringList steps;
        while (plan.next())
            steps << plan.value<QString>(3);
        const QString shown = steps.join(QLatin1String("; "));
        EXPECT_TRUE(shown.contains(QLatin1String(index))) << qPrintable(shown);
        EXPECT_FALSE(shown.contains(QLatin1String("SCAN"))) << qPrintable(shown);
        EXPECT_FALSE(shown.contains(QLatin1String("TEMP B-TREE"))) << qPrintable(shown);
    }
}

} // namespace
