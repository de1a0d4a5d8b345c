// The session event log: its paging as tables of cases, and the screen on the real store.
#include "ServiceFixture.h"
#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/ReportManager.h"
#include "components/Session.h"
#include "controls/ControlsTestHelpers.h"
#include "platform/controls/DefaultInstance.h"
#include "service/EventLogPaging.h"
#include "service/frmEventLog.h"
#include "session/SessionObjects.h"

#include <gtest/gtest.h>
#include <map>

namespace {

namespace P = EventLogPaging;

// PageCount rounds a row count up to whole pages of twenty, and PageOfRow maps a 1-based row to
// its page.
TEST(EventLogPagingTest, PagesHoldTwentyRows)
{
    // For example, 45 rows are two full pages plus 5 rows, so 3 pages, while 0 rows give 0 pages
    // rather than an empty first page.
    const std::pair<qint32, qint32> cases[] = {{0, 0}, {1, 1}, {20, 1}, {21, 2}, {40, 2}, {45, 3}};
    for (const auto &[rows, pages] : cases)
        EXPECT_EQ(P::PageCount(rows), pages) << rows;
    EXPECT_EQ(P::PageOfRow(1), 1);
    EXPECT_EQ(P::PageOfRow(20), 1);
    EXPECT_EQ(P::PageOfRow(21), 2);
}

// One row of the table for the pure stepping functions: the rows and page a step starts from, the
// button letter and the Step expected back.
struct StepCase
{
    const char *name;
    qint32 rows;
    qint32 page;
    char command; // F first, P previous, N next, L last
    // Compared as a whole with EXPECT_EQ, so all three fields must match.
    P::Step step;
};

// Lets gtest print a failing case by its name.
void PrintTo(const StepCase &c, std::ostream *out)
{
    *out << c.name;
}

class PagingStepTest : public ::testing::TestWithParam<StepCase>
{};

// The letter picks the stepping function, and each call passes only what that function takes. Any
// letter other than F, P or N falls through to Last.
TEST_P(PagingStepTest, LandsOnItsPageAndRow)
{
    const StepCase c = GetParam();
    P::Step step;
    switch (c.command) {
    case 'F':
        step = P::First();
        break;
    case 'P':
        step = P::Previous(c.page);
        break;
    case 'N':
        step = P::Next(c.page, c.rows);
        break;
    default:
        step = P::Last(c.rows);
        break;
    }
    EXPECT_EQ(step, c.step);
}

// By the table, Next selects the first row of a middle page but the last row of the last page, so
// from page 1 of 40 it lands on row 40, not 21. Previous on page 1 and Next on the last page stay
// where they are. The final argument names each instance after its name field, so names must be
// unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Steps, PagingStepTest,
    ::testing::Values(StepCase{"NextFromFirstOf45", 45, 1, 'N', {2, 21, 40}},
                      StepCase{"NextFromSecondOf45IsTheLastRow", 45, 2, 'N', {3, 45, 0}},
                      StepCase{"PreviousFromThirdOf45", 45, 3, 'P', {2, 21, 40}},
                      StepCase{"PreviousOnFirstPage", 45, 1, 'P', {1, 1, 0}},
                      StepCase{"NextOnLastPage", 45, 3, 'N', {3, 45, 0}},
                      StepCase{"NextFromFirstOf40", 40, 1, 'N', {2, 40, 0}},
                      StepCase{"NextOnOnePage", 20, 1, 'N', {1, 20, 0}},
                      StepCase{"First", 45, 3, 'F', {1, 1, 0}},
                      StepCase{"Last", 45, 1, 'L', {3, 45, 0}}),
    [](const ::testing::TestParamInfo<StepCase> &info) { return info.param.name; });

// The screen on the store the error monitor writes to: a session start and events after it.
class EventLogScreenTest : public ServiceFixture
{
protected:
    // ServiceFixture::SetUp leaves the session in NoSession, so the mode is set afterwards to
    // override it.
    void SetUp() override
    {
        ServiceFixture::SetUp();
        New<Session>()->SetMode(Session::StandardMode);
    }

    // The session start and nEvents - 1 events after it, coded from nFirstCode on.
    void KeepEvents(qint32 nEvents, qint32 nFirstCode = 1)
    {
        // The record dated a minute before the start lies outside the session. The test with
        // KeepEvents(3, 7) expects three rows, starting with 30053, so this record is not listed.
        const auto store = New<SessionEventStore>();
        const QDateTime start = m_start;
        SessionEventRecord before;
        before.DateTime = start.addSecs(-60);
        before.Number = AppErrorNumber(30055);
        before.Code = 30055;
        before.Message = QStringLiteral("An earlier session ended.");
        store->Add(before);
        // The same record is reused. The session start is added before Level, SeverityLevel and
        // AdditionalString are ever set, and the loop then sets all three on each pass.
        SessionEventRecord record;
        record.DateTime = start;
        record.Number = AppErrorNumber(30053);
        record.Code = 30053;
        record.Message = QStringLiteral("Session started in standard mode.");
        store->Add(record);
        for (qint32 n = 0; n < nEvents - 1; ++n) {
            // Each event is one second after the one before. Event n is coded nFirstCode + n, so
            // KeepEvents(45, 2) gives codes 2 to 45 and each code equals the event's position,
            // with the start at position 1.
            record.DateTime = start.addSecs(n + 1);
            record.Number = AppErrorNumber(nFirstCode + n);
            record.Code = nFirstCode + n;
            record.Message = QStringLiteral("Event %1").arg(n);
            // Only the first event has an addition, which the list shows after its message.
            record.AdditionalString = n == 0 ? QStringLiteral("with its addition") : QString();
            record.Level = 1;
            record.SeverityLevel = 2;
            store->Add(record);
        }
    }

    // Events kept while the screen is up, though their time lies inside the listed range.
    void KeepLateEvents(qint32 nEvents)
    {
        // All late events share one time, 300 s after m_start, which is still before the screen
        // was shown. The paging cases expect these events to stay off the list until the screen is
        // shown again.
        const auto store = New<SessionEventStore>();
        SessionEventRecord record;
        record.DateTime = m_start.addSecs(300);
        record.Message = QStringLiteral("Kept while the log was up");
        for (qint32 n = 0; n < nEvents; ++n) {
            record.Code = 90000 + n;
            record.Number = AppErrorNumber(90000 + n);
            store->Add(record);
        }
    }

    frmEventLog &ShowLog()
    {
        // Draining events lets the queued work of Show run, so the list is filled before the test
        // reads it.
        frmEventLog &log = DefaultInstance<frmEventLog>();
        log.Show();
        ControlsTest::DrainEvents();
        return DefaultInstance<frmEventLog>();
    }

    // The position in the log of an event listed in that row, when the events were kept by
    // KeepEvents(n, 2): the session start first, then each event coded as its position.
    static qint32 PositionOf(const ListItem *item)
    {
        // A missing selection counts as position 0, which the tables use for "none".
        if (!item)
            return 0;
        // The start's code would parse as 30053, so it is mapped to position 1. The other codes
        // are zero-padded, so "00007" parses to 7.
        return item->Text() == QLatin1String("30053") ? 1 : item->Text().toInt();
    }

    static qint32 SelectedPosition(frmEventLog &log)
    {
        return PositionOf(log.mlstEvents.SelectedItem());
    }

    static QList<qint32> ShownPositions(frmEventLog &log)
    {
        QList<qint32> positions;
        // List items are 1-based, so the index runs from 1 to Count.
        ListItemCollection &rows = log.mlstEvents.ListItems();
        for (qint32 index = 1; index <= rows.Count(); ++index)
            positions << PositionOf(&rows.Item(index));
        return positions;
    }

    // Positions(41, 5) gives 41 to 45, and a count of 0 gives an empty list, as the empty log
    // expects.
    static QList<qint32> Positions(qint32 nFirst, qint32 nCount)
    {
        QList<qint32> positions;
        for (qint32 position = nFirst; position < nFirst + nCount; ++position)
            positions << position;
        return positions;
    }

    // Starting ten minutes in the past keeps every kept time, even start + 300 s, before the
    // moment the screen is shown.
    const QDateTime m_start = QDateTime::currentDateTime().addSecs(-600);
};

TEST_F(EventLogScreenTest, ListsTheEventsOfTheSessionWithFiveDigitNumbers)
{
    // Keeps the start plus two events coded 7 and 8. Row 2 shows code 7 padded to five digits, the
    // severity as string 5602 from the string table, and its message joined to its addition by a
    // space.
    KeepEvents(3, 7);
    frmEventLog &log = ShowLog();
    ListItemCollection &rows = log.mlstEvents.ListItems();
    ASSERT_EQ(rows.Count(), 3);
    EXPECT_EQ(rows.Item(1).Text(), QStringLiteral("30053"));
    EXPECT_EQ(rows.Item(2).Text(), QStringLiteral("00007"));
    EXPECT_EQ(rows.Item(2).SubItems(2), Text(5602));
    EXPECT_EQ(rows.Item(2).SubItems(3), QStringLiteral("Event 0 with its addition"));
    // The time column holds a date and a time separated by a blank.
    EXPECT_TRUE(rows.Item(2).SubItems(1).contains(QLatin1Char(' ')));
    EXPECT_EQ(log.PageCount(), 1);
    // The time's caption starts where the times of the rows start.
    const QString caption = log.lblMessage[1].Caption();
    ASSERT_TRUE(caption.startsWith(Text(1320)) && caption.endsWith(Text(1321)));
    const QString rowDate = rows.Item(1).SubItems(1).section(QLatin1Char(' '), 0, 0);
    // The x position where the caption's closing text Text(1321) begins, reached by measuring
    // everything before that text in the label's font.
    const double captionStart =
        log.lblMessage[1].Left() +
        log.lblMessage[1].Font().TextWidth(caption.left(caption.size() - Text(1321).size()));
    // The x position where the time starts in the first row: the list's left edge, plus the width
    // of the first column, plus the width of the date and its blank. The two positions may differ
    // by up to 120 units.
    const double rowStart = log.mlstEvents.Left() + log.mlstEvents.ColumnHeaders().Item(1).Width() +
                            log.mlstEvents.Font().TextWidth(rowDate + QLatin1Char(' '));
    EXPECT_NEAR(captionStart, rowStart, 120);
}

// A message longer than the list is wide is wrapped in the message column, which ends inside
// the list, instead of running past the screen's edge.
TEST_F(EventLogScreenTest, TheMessageColumnEndsInsideTheListAndWraps)
{
    // Only the session start is kept, which is enough to lay out the columns.
    KeepEvents(1, 0);
    frmEventLog &log = ShowLog();
    ColumnHeaderCollection &columns = log.mlstEvents.ColumnHeaders();
    EXPECT_TRUE(log.mlstEvents.WordWrap());
    double right = 0;
    // The widths of all the columns, summed, must fit inside the list, while the message column,
    // column 4, takes more than half of it.
    for (qint16 column = 1; column <= columns.Count(); ++column)
        right += columns.Item(column).Width();
    EXPECT_LE(right, log.mlstEvents.Width());
    EXPECT_GT(columns.Item(4).Width(), log.mlstEvents.Width() / 2);
}

TEST_F(EventLogScreenTest, PagesThroughFortyFiveEventsAsAnOperatorWould)
{
    KeepEvents(45, 2);
    frmEventLog &log = ShowLog();
    EXPECT_EQ(ShownPositions(log), Positions(1, 20)) << "the first page";
    EXPECT_EQ(log.PageCount(), 3);
    // Each press calls the handler directly, then checks the page and the selected position.
    // Traced on 45 events: Next gives 2/21, Next again reaches the last page at 45, Previous gives
    // 2/21, First gives 1/1, Previous on page 1 stays put, Last gives 3/45, and Next on the last
    // page stays put.
    struct Press
    {
        void (frmEventLog::*handler)();
        qint32 page;
        qint32 row;
    };
    const Press presses[] = {
        {&frmEventLog::SScmdNext_Click, 2, 21},     {&frmEventLog::SScmdNext_Click, 3, 45},
        {&frmEventLog::SScmdPrevious_Click, 2, 21}, {&frmEventLog::SScmdFirst_Click, 1, 1},
        {&frmEventLog::SScmdPrevious_Click, 1, 1},  {&frmEventLog::SScmdLast_Click, 3, 45},
        {&frmEventLog::SScmdNext_Click, 3, 45},
    };
    for (const Press &press : presses) {
        (log.*press.handler)();
        EXPECT_EQ(log.CurrentPage(), press.page);
        EXPECT_EQ(SelectedPosition(log), press.row);
    }
    // A click on a row keeps the screen on that row's page.
    log.SScmdFirst_Click();
    // Clicking row 20 on page 1 selects position 20, so Next then moves to page 2 and selects its
    // first row, 21.
    log.mlstEvents_ItemClick(&log.mlstEvents.ListItems().Item(20));
    log.SScmdNext_Click();
    EXPECT_EQ(SelectedPosition(log), 21);
    // Clicking the first row of page 2 keeps the screen on page 2, so Next goes on to page 3 and
    // its last row, 45.
    log.mlstEvents_ItemClick(&log.mlstEvents.ListItems().Item(1));
    EXPECT_EQ(log.CurrentPage(), 2);
    log.SScmdNext_Click();
    EXPECT_EQ(SelectedPosition(log), 45);
}

struct PagingCase
{
    const char *name;
    // Kept before the log is shown; 0: no session at all.
    qint32 events;
    // Kept after the log was shown, with times inside its range.
    qint32 lateEvents;
    // The buttons pressed in turn: F first, P previous, N next, L last.
    const char *presses;
    // The page the screen ends on and the page count it reports after all presses.
    qint32 page;
    qint32 pageCount;
    // The events listed: the position of the first, and how many.
    qint32 firstShown;
    qint32 shown;
    // The position of the selected event; 0 none.
    qint32 selected;
};

void PrintTo(const PagingCase &c, std::ostream *out)
{
    *out << c.name;
}

class EventLogPagingTest : public EventLogScreenTest,
                           public ::testing::WithParamInterface<PagingCase>
{};

TEST_P(EventLogPagingTest, ListsThePageOfTheStepAndSelectsItsRow)
{
    const PagingCase c = GetParam();
    // Late events are kept only after ShowLog, so they exist in the store but not in what the
    // screen listed.
    if (c.events > 0)
        KeepEvents(c.events, 2);
    frmEventLog &log = ShowLog();
    KeepLateEvents(c.lateEvents);
    // at() throws std::out_of_range for any letter not in the map, which fails the case.
    const std::map<char, void (frmEventLog::*)()> buttons = {
        {'F', &frmEventLog::SScmdFirst_Click},
        {'P', &frmEventLog::SScmdPrevious_Click},
        {'N', &frmEventLog::SScmdNext_Click},
        {'L', &frmEventLog::SScmdLast_Click},
    };
    for (const char *press = c.presses; *press; ++press)
        (log.*buttons.at(*press))();
    EXPECT_EQ(log.CurrentPage(), c.page);
    EXPECT_EQ(log.PageCount(), c.pageCount);
    EXPECT_EQ(ShownPositions(log), Positions(c.firstShown, c.shown));
    EXPECT_EQ(SelectedPosition(log), c.selected);
}

// EmptyLog expects page 1 of 0 pages, no rows and no selection even after all four buttons.
// FirstPageWhenShown shows that nothing is selected until a button is pressed. In the two
// late-event cases, 45 + 10 or 45 + 30 stored events still give 3 pages, with 41 to 45 on the
// last, so the count fixed when the screen was shown holds across steps.
INSTANTIATE_TEST_SUITE_P(
    Pages, EventLogPagingTest,
    ::testing::Values(PagingCase{"EmptyLog", 0, 0, "NLFP", 1, 0, 0, 0, 0},
                      PagingCase{"FirstPageWhenShown", 45, 0, "", 1, 3, 1, 20, 0},
                      PagingCase{"FirstAfterLast", 45, 0, "LF", 1, 3, 1, 20, 1},
                      PagingCase{"MiddlePageByNext", 45, 0, "N", 2, 3, 21, 20, 21},
                      PagingCase{"MiddlePageByPreviousFromTheLast", 45, 0, "LP", 2, 3, 21, 20, 21},
                      PagingCase{"LastPartialPageByNext", 45, 0, "NN", 3, 3, 41, 5, 45},
                      PagingCase{"LastPartialPageByLast", 45, 0, "L", 3, 3, 41, 5, 45},
                      PagingCase{"ExactlyTwentyIsOnePage", 20, 0, "N", 1, 1, 1, 20, 20},
                      PagingCase{"ExactlyTwentyPrevious", 20, 0, "P", 1, 1, 1, 20, 1},
                      PagingCase{"TwentyOneMakeALastPageOfOne", 21, 0, "N", 2, 2, 21, 1, 21},
                      PagingCase{"FortyNextIsTheLastRow", 40, 0, "N", 2, 2, 21, 20, 40},
                      PagingCase{"EventsAddedBetweenStepsStayOff", 45, 10, "NN", 3, 3, 41, 5, 45},
                      PagingCase{"EventsAddedBeforeLastStayOff", 45, 30, "LPN", 3, 3, 41, 5, 45}),
    [](const ::testing::TestParamInfo<PagingCase> &info) { return info.param.name; });

TEST_F(EventLogScreenTest, PrintsEveryPageOfTheLastActivationAndTheNextCountsAnew)
{
    KeepEvents(45, 2);
    frmEventLog &log = ShowLog();
    // Three late events are kept after stepping to page 2 and before printing.
    log.SScmdNext_Click();
    KeepLateEvents(3);
    log.SScmdPrint_Click();
    ASSERT_EQ(m_reports->printouts.size(), 1);
    const QVariantList rows = m_reports->printouts.first().rows;
    // The printout holds all 45 listed events, not just page 2 and not the 48 now stored. Row 0 is
    // the session start, whose number the loop does not check.
    ASSERT_EQ(rows.size(), 45);
    for (qint32 position = 2; position <= 45; ++position)
        EXPECT_EQ(rows[position - 1].toMap().value(QStringLiteral("lEventNumber")).toInt(),
                  position);

    // Hiding and showing the screen again starts it anew on page 1 with the events stored by then.
    log.Hide();
    ControlsTest::DrainEvents();
    log.Show();
    ControlsTest::DrainEvents();
    EXPECT_EQ(log.CurrentPage(), 1);
    EXPECT_EQ(ShownPositions(log), Positions(1, 20));
    // 45 + 3 = 48 rows still make 3 pages, and the last page holds positions 41 to 48, so 8 rows.
    // The selected row is the final late event, coded 90002.
    log.SScmdLast_Click();
    EXPECT_EQ(log.PageCount(), 3);
    EXPECT_EQ(log.mlstEvents.ListItems().Count(), 8) << "45 and the 3 kept since";
    EXPECT_EQ(log.mlstEvents.SelectedItem()->Text(), QStringLiteral("90002"));
}

TEST_F(EventLogScreenTest, NoSessionNoRowsAndPagingDoesNothing)
{
    // No events are kept, so the store holds no session start and the screen lists nothing.
    frmEventLog &log = ShowLog();
    EXPECT_EQ(log.mlstEvents.ListItems().Count(), 0);
    EXPECT_EQ(log.PageCount(), 0);
    // Next and Last on zero pages leave nothing selected.
    log.SScmdNext_Click();
    log.SScmdLast_Click();
    EXPECT_EQ(log.mlstEvents.SelectedItem(), nullptr);
}

TEST_F(EventLogScreenTest, PrintsWhatTheListShowsAsReportTenAndCloseUnloads)
{
    // Keeps the session start and one event coded 42.
    KeepEvents(2, 42);
    frmEventLog &log = ShowLog();
    log.SScmdPrint_Click();
    ASSERT_EQ(m_reports->printouts.size(), 1);
    const QVariantList rows = m_reports->printouts.first().rows;
    ASSERT_EQ(rows.size(), 2);
    // Each printed row is a map keyed by field name. The second row carries the event's number,
    // its severity as string 5602 and a non-empty date.
    const QVariantMap second = rows[1].toMap();
    EXPECT_EQ(second.value(QStringLiteral("lEventNumber")).toLongLong(), 42);
    EXPECT_EQ(second.value(QStringLiteral("sSeverityLevel")).toString(), Text(5602));
    EXPECT_FALSE(second.value(QStringLiteral("sDate")).toString().isEmpty());

    // Close must unload the form, not just hide it, once queued events have run.
    log.SScmdClose_Click();
    ControlsTest::DrainEvents();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmEventLog")));
}

} // namespace
