/*
 * Tests the session start and end checks against event records the fixture keeps. Each check
 * decides from the stored history whether work of a given kind is pending, and when performing it
 * prints the chosen records through m_reports, whose printouts the tests inspect. The start check
 * looks for an earlier session that began and did not end. The end check looks at this session's
 * errors and alarms, at what was reported, and at entries in process on the instrument. Each
 * table-driven case first empties the store, then keeps its history in order.
 */
#include "CoreComponentsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/SessionChecks.h"
#include "support/RunSamples.h"

namespace {

constexpr qint32 Started = static_cast<qint32>(0x80047765u);
constexpr qint32 StartedKestrin = static_cast<qint32>(0x80047766u);
constexpr qint32 Ended = static_cast<qint32>(0x80047767u);
constexpr qint32 Recovery = static_cast<qint32>(0x8004776Au);
constexpr qint32 SomeError = static_cast<qint32>(0x80047D16u);
constexpr qint32 SomeAlarm = static_cast<qint32>(0x80047D0Cu);

// One kept record: its number and level.
struct Entry
{
    qint32 number;
    qint32 level;
};

class SessionChecksTest : public CoreComponentsFixture
{
protected:
    void keepAll(const QList<Entry> &entries)
    {
        for (const Entry &entry : entries)
            keep(entry.number, entry.level);
    }

    // The numbers of the rows printed as the session event log, in order.
    QList<qint64> printedCodes() const
    {
        QList<qint64> codes;
        for (const auto &printout : m_reports->printouts) {
            EXPECT_EQ(printout.number, 10);
            EXPECT_EQ(printout.recordID, 0);
            for (const QVariant &row : printout.rows)
                codes << row.toMap().value(QStringLiteral("lEventNumber")).toLongLong();
        }
        return codes;
    }
};

struct StartCase
{
    const char *name;
    QList<Entry> history;
    bool pending;
};

TEST_F(SessionChecksTest, StartCheckFindsAnEarlierSessionThatDidNotEndInOrder)
{
    // A stop is pending when a start is followed by another start with no Ended between them. In
    // the fourth case StartedKestrin is followed by Recovery and Started. The latest start alone,
    // as in the second case, is the current session and never counts.
    const StartCase cases[] = {
        {"no session at all", {}, false},
        {"this session only", {{Started, 0}, {SomeError, 1}}, false},
        {"earlier session ended in order",
         {{Started, 0}, {SomeAlarm, 2}, {Ended, 0}, {StartedKestrin, 0}},
         false},
        {"earlier session stopped",
         {{Ended, 0}, {StartedKestrin, 0}, {SomeAlarm, 2}, {Recovery, 0}, {Started, 0}},
         true},
        {"the one before ended, the last one stopped",
         {{Started, 0}, {Ended, 0}, {Started, 0}, {SomeError, 1}, {Started, 0}},
         true},
    };
    for (const StartCase &row : cases) {
        SCOPED_TRACE(row.name);
        // Deleting everything dated before a year from now removes every record, so each case
        // starts from an empty store.
        New<SessionEventStore>()->DeleteBefore(QDateTime::currentDateTime().addYears(1));
        keepAll(row.history);
        // The start check accepts only kind 1; kinds 0 and 2 throw, as KindsWithoutWorkAreRefused
        // shows.
        EXPECT_EQ(New<SessionStartCheck>()->CheckPending(1), row.pending);
    }
}

TEST_F(SessionChecksTest, PerformingTheStartCheckPrintsTheStoppedSessionOnly)
{
    // Only the stopped session, from StartedKestrin through Recovery, is expected in print; the
    // session that ended in order and the current one from the last Started are left out.
    keepAll({{Started, 0},
             {Ended, 0},
             {StartedKestrin, 0},
             {SomeAlarm, 2},
             {SomeError, 1},
             {Recovery, 0},
             {Started, 0},
             {SomeError, 1}});
    m_reports->outputPath = QStringLiteral("/reports/SessionEventLog.pdf");

    EXPECT_EQ(New<SessionStartCheck>()->Perform(1), m_reports->outputPath);

    EXPECT_EQ(printedCodes(), QList<qint64>({AppErrorCode(StartedKestrin), AppErrorCode(SomeAlarm),
                                             AppErrorCode(SomeError), AppErrorCode(Recovery)}));
}

TEST_F(SessionChecksTest, NothingIsPrintedWhenTheStartCheckHasNothingPending)
{
    keepAll({{Started, 0}, {SomeAlarm, 2}, {Ended, 0}, {Started, 0}});
    m_reports->outputPath = QStringLiteral("/reports/SessionEventLog.pdf");
    // With nothing pending, Perform prints nothing and returns empty text.
    EXPECT_EQ(New<SessionStartCheck>()->Perform(1), QString());
    EXPECT_TRUE(m_reports->printouts.isEmpty());
}

// kind1 and kind0 are the expected CheckPending answers for kinds 1 and 0.
struct EndCase
{
    const char *name;
    QList<Entry> history;
    bool kind1;
    bool kind0;
};

TEST_F(SessionChecksTest, EndChecksLookAtTheErrorsOfThisSession)
{
    // Only records after the last start count. Kind 1 is pending when this session holds a level-2
    // alarm, and kind 0 when it holds level-1 errors and no alarm. An alarm before Ended belongs
    // to the earlier session and leaves both false.
    const EndCase cases[] = {
        {"no errors", {{Started, 0}, {Recovery, 0}}, false, false},
        {"errors without alarms", {{Started, 0}, {SomeError, 1}}, false, true},
        {"an alarm among errors", {{Started, 0}, {SomeError, 1}, {SomeAlarm, 2}}, true, false},
        {"alarms of the earlier session only",
         {{Started, 0}, {SomeAlarm, 2}, {Ended, 0}, {StartedKestrin, 0}},
         false,
         false},
    };
    for (const EndCase &row : cases) {
        SCOPED_TRACE(row.name);
        New<SessionEventStore>()->DeleteBefore(QDateTime::currentDateTime().addYears(1));
        keepAll(row.history);
        const auto check = New<SessionEndCheck>();
        EXPECT_EQ(check->CheckPending(1), row.kind1);
        EXPECT_EQ(check->CheckPending(0), row.kind0);
        EXPECT_FALSE(check->CheckPending(2));
    }
}

TEST_F(SessionChecksTest, PerformingAnEndCheckPrintsThisSessionWhenItsWorkIsPending)
{
    keepAll(
        {{Started, 0}, {SomeAlarm, 2}, {Ended, 0}, {Started, 0}, {SomeError, 1}, {SomeAlarm, 2}});
    const auto check = New<SessionEndCheck>();
    m_reports->outputPath = QStringLiteral("/reports/SessionEventLog.pdf");

    // Kinds 0 and 2 print nothing here although this session holds an alarm and an error. Kind 1
    // prints from the last Started on, leaving out the earlier session's alarm.
    EXPECT_EQ(check->Perform(0), QString());
    EXPECT_EQ(check->Perform(2), QString());
    EXPECT_TRUE(m_reports->printouts.isEmpty());

    EXPECT_EQ(check->Perform(1), m_reports->outputPath);
    EXPECT_EQ(printedCodes(), QList<qint64>({AppErrorCode(Started), AppErrorCode(SomeError),
                                             AppErrorCode(SomeAlarm)}));
}

// The question of kind 0 names what was reported: the gravest severity of this session's list.
TEST_F(SessionChecksTest, TheGravestReportedIsThatOfThisSessionsErrorList)
{
    struct Case
    {
        const char *name;
        QList<qint32> severities; // level-1 records of this session
        SessionEndCheck::Reported gravest;
    };
    // The gravest of severities 1, 2 and 3 maps to Notes, Warnings and Errors; for example {2, 3,
    // 1} gives Errors. With no level-1 record in this session the answer is NothingReported.
    const Case cases[] = {
        {"none", {}, SessionEndCheck::NothingReported},
        {"notes only", {1, 1}, SessionEndCheck::Notes},
        {"a warning among notes", {1, 2, 1}, SessionEndCheck::Warnings},
        {"an error among them", {2, 3, 1}, SessionEndCheck::Errors},
    };
    // Adds a level-1 record directly with the given severity, which keep cannot set because it
    // takes only a number and a level.
    const auto listError = [](qint32 severity) {
        SessionEventRecord record;
        record.DateTime = QDateTime::currentDateTime();
        record.Number = SomeError;
        record.Code = AppErrorCode(SomeError);
        record.Level = 1;
        record.SeverityLevel = severity;
        New<SessionEventStore>()->Add(record);
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        New<SessionEventStore>()->DeleteBefore(QDateTime::currentDateTime().addYears(1));
        // The errors of the session before do not count, nor does an alarm of this one.
        keep(Started, 0);
        // This severity-3 error belongs to the earlier session; if it counted, every case would
        // give Errors.
        listError(3);
        keepAll({{Ended, 0}, {Started, 0}, {SomeAlarm, 2}});
        for (const qint32 severity : row.severities)
            listError(severity);
        EXPECT_EQ(New<SessionEndCheck>()->GravestReported(), row.gravest);
    }
}

// Kind 2: entries the instrument has started and not finished would run again from the beginning
// at the next session; entries still waiting would not.
TEST_F(SessionChecksTest, Kind2IsPendingWhileEntriesAreInProcessOnTheInstrument)
{
    using namespace RunSamples;
    const auto check = New<SessionEndCheck>();
    QList<qint32> entries;
    for (qint16 cup = 1; cup <= 3; ++cup)
        entries.append(AddPatient(cup, QStringLiteral("A%1").arg(cup)));
    // Entries that are only waiting leave kind 2 not pending, with a count of zero.
    EXPECT_FALSE(check->CheckPending(2));
    EXPECT_EQ(check->EntriesInProcess(), 0);

    const qint32 tsh = KitLotOf(database(), "TSH");
    // Marking the first entry as sampled and the third as measuring puts two entries in process,
    // while the second stays waiting.
    New<SampleStore>()->RecordTestStatuses(
        {{entries[0], QStringLiteral("TSH"), tsh, RunStatus::Sampled},
         {entries[2], QStringLiteral("TSH"), tsh, RunStatus::Measuring}});
    EXPECT_TRUE(check->CheckPending(2));
    EXPECT_EQ(check->EntriesInProcess(), 2);
    // Performing kind 2 returns empty text and prints nothing, even while it is pending.
    EXPECT_EQ(check->Perform(2), QString());
    EXPECT_TRUE(m_reports->printouts.isEmpty());
}

TEST_F(SessionChecksTest, KindsWithoutWorkAreRefused)
{
    // The end check throws ComError for kinds outside 0 to 2, and the start check throws for 0 and
    // 2 because its only kind is 1.
    for (const qint32 kind : {-1, 3}) {
        EXPECT_THROW(New<SessionEndCheck>()->CheckPending(kind), ComError) << kind;
        EXPECT_THROW(New<SessionEndCheck>()->Perform(kind), ComError) << kind;
    }
    for (const qint32 kind : {0, 2}) {
        EXPECT_THROW(New<SessionStartCheck>()->CheckPending(kind), ComError) << kind;
        EXPECT_THROW(New<SessionStartCheck>()->Perform(kind), ComError) << kind;
    }
    // None of the refused calls may have printed anything.
    EXPECT_TRUE(m_reports->printouts.isEmpty());
}

} // namespace
