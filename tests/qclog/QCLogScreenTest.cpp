// The QC log as the operator uses it: the runs of a range, narrowed to a test, sorted, stepped
// through, and the range picked in the range dialog.
#include "QCLogFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/store/SqlQuery.h"
#include "session/SessionObjects.h"
#include "support/ListFillPointer.h"
#include "support/ListRowsCompare.h"
#include "support/MessageAnswerer.h"

using namespace ControlsTest;

namespace {

// A fixed day, so the stored runs and the expected "12/14/2026" texts don't depend on the real
// date.
const QDate Day(2026, 12, 14);

// A time on Day, or on `date` when given, to the minute.
QDateTime At(int hour, int minute, const QDate &date = Day)
{
    return QDateTime(date, QTime(hour, minute));
}

// Runs of the thyroid control's level 2 on the day: TSH (multi-rule) accepted at 09:00, FT4
// (multi-rule with N(x)) rejected by 1-3s at 10:00, TSH warned by 1-2s at 11:00; and one of the
// day before.
class QCLogScreenTest : public QCLogFixture
{
protected:
    // Stores the runs described above the class, in that order, and keeps their QC run ids; values
    // come from the seeded targets: FT4 at 3.5 SD above its mean lies past 3 SD, so 1-3s rejects
    // it, while TSH at 2.5 SD lies between 2 and 3 SD, so 1-2s only warns.
    void StoreDay()
    {
        const QString thyroid = QStringLiteral("THYROID");
        const QString tsh = QStringLiteral("TSH");
        const QString ft4 = QStringLiteral("FT4");
        // Yesterday at 15:00 lies outside a one-day range on Day, but inside a range that starts
        // the day before.
        m_yesterday = StoreRun(thyroid, 2, tsh, Mean(tsh, 2), At(15, 0, Day.addDays(-1)));
        m_accepted = StoreRun(thyroid, 2, tsh, Mean(tsh, 2), At(9, 0));
        m_rejected = StoreRun(thyroid, 2, ft4, Mean(ft4, 2) + 3.5 * SD(ft4, 2), At(10, 0));
        m_warned = StoreRun(thyroid, 2, tsh, Mean(tsh, 2) + 2.5 * SD(tsh, 2), At(11, 0));
    }

    // One column's texts top to bottom: column 0 is each item's own text, the others its
    // sub-items; items are counted from 1.
    QStringList Column(qint16 column) const
    {
        QStringList texts;
        ListItemCollection &items = Log().mlstDisplay.ListItems();
        for (qint32 index = 1; index <= items.Count(); ++index)
            texts.append(column == 0 ? items.Item(index).Text()
                                     : items.Item(index).SubItems(column));
        return texts;
    }

    // QC run ids returned by StoreRun; each stays 0 until StoreDay runs.
    qint32 m_yesterday = 0, m_accepted = 0, m_rejected = 0, m_warned = 0;
};

TEST_F(QCLogScreenTest, TheFirstShowingListsTodaysRunsOfAllTestsNewestFirst)
{
    // A test whose name sorts before the all-tests entry: the entry is still the one chosen.
    SqlQuery(database(), QStringLiteral("UPDATE QCRules SET QCRules_QCRule = 1 WHERE"
                                        " QCRules_TestsID = (SELECT Tests_ID FROM Tests"
                                        " WHERE Tests_Name = 'AFP')"))
        .exec();
    // Every level is marked for QC, including the TUMOR control's level 1 used below.
    SqlQuery(database(), QStringLiteral("UPDATE QCLevels SET QCLevels_UseForQC = 1")).exec();
    StoreDay();
    StoreRun(QStringLiteral("TUMOR"), 1, QStringLiteral("AFP"), Mean(QStringLiteral("AFP"), 1),
             At(8, 0));

    frmQCLog &log = OpenLog(Day);

    // "All Tests" takes its alphabetical place among the test names, yet it is the entry chosen.
    EXPECT_EQ(Tests(), QStringList({"AFP", "All Tests", "FT4", "TSH"}));
    EXPECT_EQ(log.cboTests.Text(), QStringLiteral("All Tests"));
    // Newest first, by date and time descending; yesterday's run lies outside the one-day range.
    EXPECT_EQ(Rows(), QStringList({"TSH|12/14/2026  11:00:00|Warning 1-2s",
                                   "FT4|12/14/2026  10:00:00|Rejected 1-3s",
                                   "TSH|12/14/2026  09:00:00|Accepted",
                                   "AFP|12/14/2026  08:00:00|Accepted"}));
    EXPECT_EQ(log.lblDateTimeValue.Caption(),
              QStringLiteral("12/14/2026 00:00:00 To 12/14/2026 23:59:59"));
    EXPECT_EQ(log.lblTitle.Caption(), QStringLiteral("QC Log"));
    EXPECT_EQ(log.SSpnlSortChoice[1].Caption(), QStringLiteral("Date Time"));
    // The date-time column is the sorted one: its arrow is shown with the Down tag, and the test
    // column's arrow is hidden.
    EXPECT_EQ(log.imgSort[1].Tag(), QStringLiteral("Down"));
    EXPECT_TRUE(log.imgSort[1].Visible());
    EXPECT_FALSE(log.imgSort[0].Visible());
    EXPECT_EQ(log.SSpnlSortChoice[1].BackColor(), 0x80FFFFu);
    EXPECT_EQ(ShownBox(), nullptr);
}

TEST_F(QCLogScreenTest, ADayWithoutRunsSaysSoAndListsNothing)
{
    StoreDay();
    // Shown without waiting for the window: the notice takes the front at once.
    frmQCLog &log = Log();
    // Three days after Day, when no run exists.
    log.setToday([] { return Day.addDays(3); });
    log.Show();
    DrainEvents();

    EXPECT_TRUE(Tests().isEmpty());
    EXPECT_TRUE(Rows().isEmpty());
    frmMessage *notice = ShownBox();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->lblTitle.Caption(),
              QStringLiteral("Nothing was completed in the chosen date and time range."));
    // The notice leaves the log enabled, and the range still reads the chosen day.
    EXPECT_TRUE(log.Enabled()) << "the notice disables nothing";
    EXPECT_EQ(log.lblDateTimeValue.Caption(),
              QStringLiteral("12/17/2026 00:00:00 To 12/17/2026 23:59:59"));
}

TEST_F(QCLogScreenTest, ALevelThatRejectsItsRunShowsEveryResultOfTheRunRejected)
{
    const QString tsh = QStringLiteral("TSH");
    const QString thyroid = QStringLiteral("THYROID");
    // Run 7: level 2 lies 2.5 SD above its mean and level 1 2.5 SD below, a spread of 5 SD, more
    // than 4, so R-4s rejects the run and both results show Rejected; run 8 at 10:00 stands alone
    // and is accepted.
    StoreRun(thyroid, 2, tsh, Mean(tsh, 2) + 2.5 * SD(tsh, 2), At(9, 0), 7);
    StoreRun(thyroid, 1, tsh, Mean(tsh, 1) - 2.5 * SD(tsh, 1), At(9, 5), 7);
    StoreRun(thyroid, 2, tsh, Mean(tsh, 2), At(10, 0), 8);

    OpenLog(Day);
    EXPECT_EQ(Rows(), QStringList({"TSH|12/14/2026  10:00:00|Accepted",
                                   "TSH|12/14/2026  09:05:00|Rejected R-4s",
                                   "TSH|12/14/2026  09:00:00|Rejected R-4s"}));
}

TEST_F(QCLogScreenTest, ChoosingATestNarrowsTheListAndAllTestsWidensIt)
{
    StoreDay();
    frmQCLog &log = OpenLog(Day);
    ASSERT_TRUE(Choose(log.cboTests, QStringLiteral("TSH")));
    // Only the day's TSH runs remain, at 11:00 and 09:00.
    EXPECT_EQ(Column(0), QStringList({"TSH", "TSH"}));
    ASSERT_TRUE(Choose(log.cboTests, QStringLiteral("FT4")));
    EXPECT_EQ(Rows(), QStringList({"FT4|12/14/2026  10:00:00|Rejected 1-3s"}));
    ASSERT_TRUE(Choose(log.cboTests, QStringLiteral("All Tests")));
    EXPECT_EQ(Column(0), QStringList({"TSH", "FT4", "TSH"}));
}

// Reading the runs of a long range takes a moment: the busy pointer shows while the list takes
// them, and goes with the list shown.
TEST_F(QCLogScreenTest, TheBusyPointerShowsWhileTheRunsAreRead)
{
    StoreDay();
    frmQCLog &log = OpenLog(Day);
    // Watches the list while the choice below refills it: busy() must hold readings and no false
    // among them, and once the list is shown the pointer is gone.
    const ListFillPointer pointer(log.mlstDisplay);
    ASSERT_TRUE(Choose(log.cboTests, QStringLiteral("TSH")));

    EXPECT_FALSE(pointer.busy().isEmpty());
    EXPECT_FALSE(pointer.busy().contains(false));
    EXPECT_FALSE(BusyPointerShows());
}

TEST_F(QCLogScreenTest, HeaderPanelsSortByTheirColumnAndTheArrowTurnsTheOrderOver)
{
    StoreDay();
    frmQCLog &log = OpenLog(Day);
    struct Step
    {
        const char *what;
        Control *clicked;
        qint16 sortedColumn;
        QStringList expected;
        const char *arrow;
    };
    // Clicking a new column's panel sorts it ascending; clicking the sorted column's panel again,
    // or its arrow, turns the order over; e.g. the test panel twice goes FT4 first, then TSH
    // first.
    const Step steps[] = {
        {"test panel", &log.SSpnlSortChoice[0], 0, {"FT4", "TSH", "TSH"}, "Up"},
        {"test panel again", &log.SSpnlSortChoice[0], 0, {"TSH", "TSH", "FT4"}, "Down"},
        {"test arrow", &log.imgSort[0], 0, {"FT4", "TSH", "TSH"}, "Up"},
        {"status panel",
         &log.SSpnlSortChoice[2],
         2,
         {"Accepted", "Rejected 1-3s", "Warning 1-2s"},
         "Up"},
        {"time panel",
         &log.SSpnlSortChoice[1],
         1,
         {"12/14/2026  09:00:00", "12/14/2026  10:00:00", "12/14/2026  11:00:00"},
         "Up"},
        {"time arrow",
         &log.imgSort[1],
         1,
         {"12/14/2026  11:00:00", "12/14/2026  10:00:00", "12/14/2026  09:00:00"},
         "Down"},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        Click(*step.clicked);
        EXPECT_EQ(Column(step.sortedColumn), step.expected);
        // Only the sorted column's arrow is visible and carries the step's direction; the others
        // are hidden with the Down tag, and only the sorted panel is inset.
        for (Image &arrow : log.imgSort) {
            const bool chosen = arrow.Index() == (step.sortedColumn);
            EXPECT_EQ(arrow.Visible(), chosen);
            EXPECT_EQ(arrow.Tag(), chosen ? QLatin1String(step.arrow) : QLatin1String("Down"));
            EXPECT_EQ(log.SSpnlSortChoice[arrow.Index()].BevelOuter(),
                      chosen ? ssInsetBevel : ssRaisedBevel);
        }
    }
    // A new load keeps the chosen order.
    ASSERT_TRUE(Choose(log.cboTests, QStringLiteral("TSH")));
    // TSH only, still sorted by time descending as the "time arrow" step left it.
    EXPECT_EQ(Column(1), QStringList({"12/14/2026  11:00:00", "12/14/2026  09:00:00"}));
}

TEST_F(QCLogScreenTest, UpAndDownStepTheSelectionWithinTheList)
{
    StoreDay();
    frmQCLog &log = OpenLog(Day);
    // Each step presses a button, after clicking a row when it names one.
    struct Step
    {
        const char *what;
        qint32 clickedRow;
        SSCommand *pressed;
        qint32 selectedAfter;
    };
    // With no selection, Up selects nothing and Down starts at row 1; at either end of the three
    // rows the selection stays where it is.
    const Step steps[] = {
        {"up without a selection", 0, &log.SScmdUp, 0},
        {"down without a selection starts at the first", 0, &log.SScmdDown, 1},
        {"down from the first", 0, &log.SScmdDown, 2},
        {"up from the first", 1, &log.SScmdUp, 1},
        {"down", 0, &log.SScmdDown, 2},
        {"down to the last", 0, &log.SScmdDown, 3},
        {"down from the last", 0, &log.SScmdDown, 3},
        {"up", 0, &log.SScmdUp, 2},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        if (step.clickedRow > 0)
            ClickRow(step.clickedRow);
        Press(*step.pressed);
        EXPECT_EQ(SelectedRow(), step.selectedAfter);
        // Each press leaves the focus on the list.
        EXPECT_TRUE(HasFocus(log.mlstDisplay));
    }
}

// Rows past 32,767 step as the first ones do.
TEST_F(QCLogScreenTest, AListOfMoreThan32767RunsStepsPastTheSixteenBitRange)
{
    // More rows than a signed 16-bit index can count, which tops out at 32,767.
    const qint32 kRuns = 40000;
    {
        SqlQuery insert(database(),
                        QStringLiteral("INSERT INTO QCRuns (QCRun_TestsID, QCRun_TimeCompleted,"
                                       " QCRun_Status, QCRun_Rule, QCRun_QCRule, QCRun_ControlsID,"
                                       " QCRun_LevelNum, QCRun_KitLot, QCRun_SamplesID,"
                                       " QCRun_ResultsID, QCRun_Value, QCRun_Mean, QCRun_SD,"
                                       " QCRun_LowLimit, QCRun_HighLimit) SELECT Tests_ID, :time,"
                                       " 1, '', 2, Controls_ID, 2, 1, 1, 1, 4.8, 4.8, 0.25, 4.05,"
                                       " 5.55 FROM Tests, Controls WHERE Tests_Name = 'TSH'"
                                       " AND Controls_Name = 'THYROID'"));
        // One transaction wraps all 40,000 inserts instead of one per statement.
        SqlQuery(database(), QStringLiteral("BEGIN")).exec();
        // Runs 2 s apart from midnight: the last starts 79,998 s in, at 22:13:18, so every run
        // falls on Day.
        const QDateTime start = QDateTime(Day, QTime(0, 0)).toUTC();
        for (qint32 index = 0; index < kRuns; ++index)
            insert
                .bind(QStringLiteral(":time"), start.addSecs(2 * index).toString(Qt::ISODateWithMs))
                .exec();
        SqlQuery(database(), QStringLiteral("COMMIT")).exec();
    }
    frmQCLog &log = OpenLog(Day);
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), kRuns);
    // Row 35,000 (counted from 1) is selected directly; Down moves to 35,001, and two Ups come
    // back to 34,999.
    ListItem &far = log.mlstDisplay.ListItems().Item(35000);
    far.setSelected(true);
    Press(log.SScmdDown);
    EXPECT_EQ(SelectedRow(), 35001);
    Press(log.SScmdUp);
    Press(log.SScmdUp);
    EXPECT_EQ(SelectedRow(), 34999);
}

// The list of runs, handed to the list whole, reads and sorts as the rows added one at a time
// with the same cells: runs of several tests and verdicts, some within one second, some stored
// out of their time order.
TEST_F(QCLogScreenTest, TheRunListReadsAndSortsAsRowsAddedOneByOne)
{
    SqlQuery insert(database(),
                    QStringLiteral("INSERT INTO QCRuns (QCRun_TestsID, QCRun_TimeCompleted,"
                                   " QCRun_Status, QCRun_Rule, QCRun_QCRule, QCRun_ControlsID,"
                                   " QCRun_LevelNum, QCRun_KitLot, QCRun_SamplesID,"
                                   " QCRun_ResultsID, QCRun_Value, QCRun_Mean, QCRun_SD,"
                                   " QCRun_LowLimit, QCRun_HighLimit) SELECT Tests_ID, :time,"
                                   " :status, :rule, 2, Controls_ID, 2, 1, 1, 1, 4.8, 4.8, 0.25,"
                                   " 4.05, 5.55 FROM Tests, Controls WHERE Tests_Name = :test"
                                   " AND Controls_Name = 'THYROID'"));
    // Five tests and six verdicts cycle at different lengths, so the pairs of test and verdict
    // vary across the 30 runs.
    const char *const tests[] = {"TSH", "FT4", "FT3", "TSH", "FT4"};
    const struct
    {
        qint32 status;
        const char *rule;
    } verdicts[] = {{1, ""}, {2, "1-3s"}, {3, "1-2s"}, {2, "2-2s"}, {1, ""}, {2, "1-3s"}};
    const QDateTime start = QDateTime(Day, QTime(8, 0)).toUTC();
    // E.g. index 1 is 60,000 - 59,600 = 400 ms after index 0, and index 4 is 240,000 - 59,600 -
    // 3,600,000 ms from 08:00, at 07:03:00.4, before the runs stored ahead of it.
    for (qint32 index = 0; index < 30; ++index) {
        // Every third run 400 ms after the one before; every fifth an hour earlier.
        const qint64 msecs =
            index * 60000 - (index % 3 == 1 ? 59600 : 0) - (index % 5 == 4 ? 3600000 : 0);
        insert.bind(QStringLiteral(":time"), start.addMSecs(msecs).toString(Qt::ISODateWithMs))
            .bind(QStringLiteral(":status"), verdicts[index % 6].status)
            .bind(QStringLiteral(":rule"), QString::fromLatin1(verdicts[index % 6].rule))
            .bind(QStringLiteral(":test"), QString::fromLatin1(tests[index % 5]))
            .exec();
    }
    frmQCLog &log = OpenLog(Day);
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 30);
    // A second form's list is given the same cells row by row, then compared with the log's list
    // as filled and after each listed sort in turn; TestColumn sorts again at the end, after the
    // others.
    auto *twin = new ListRowsCompare::TwinForm;
    ListRowsCompare::AddRowsOf(log.mlstDisplay, twin->lstTwin);
    ListRowsCompare::ExpectSameRows(twin->lstTwin, log.mlstDisplay);
    ListRowsCompare::ExpectSameSorts(twin->lstTwin, log.mlstDisplay,
                                     {frmQCLog::TestColumn, frmQCLog::StatusColumn,
                                      frmQCLog::SORT_DATE_TIME, frmQCLog::TimeColumn,
                                      frmQCLog::TestColumn});
    twin->Unload();
}

TEST_F(QCLogScreenTest, TheRangeDialogSetsTheRangeAndCancelLeavesItAlone)
{
    StoreDay();
    // Two runs at the edge of "everything": 31 December 2099 at 00:00:00 is inside, one second
    // later is not; their ids go unused.
    const qint32 lastOfAll =
        StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("TSH"),
                 Mean(QStringLiteral("TSH"), 2), QDateTime(QDate(2099, 12, 31), QTime(0, 0)));
    const qint32 pastAll =
        StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("TSH"),
                 Mean(QStringLiteral("TSH"), 2), QDateTime(QDate(2099, 12, 31), QTime(0, 0, 1)));
    Q_UNUSED(lastOfAll);
    Q_UNUSED(pastAll);
    frmQCLog &log = OpenLog(Day);
    // Presses the range button and returns the visible range dialog, or nullptr; while it shows,
    // the log must be disabled.
    const auto dialog = [&] {
        Press(log.SScmdDateTime);
        frmDateRange *shown = nullptr;
        for (Form *form : Forms()) {
            if (auto *range = qobject_cast<frmDateRange *>(form); range && range->Visible())
                shown = range;
        }
        EXPECT_FALSE(log.Enabled()) << "the screens wait for the range";
        return shown;
    };

    // Cancel: nothing changes.
    frmDateRange *range = dialog();
    ASSERT_NE(range, nullptr);
    Press(range->SScmdCancel);
    EXPECT_TRUE(log.Enabled());
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_EQ(log.lblDateTimeValue.Caption(),
              QStringLiteral("12/14/2026 00:00:00 To 12/14/2026 23:59:59"));

    // A custom range from yesterday 12:00 to today 09:30.
    range = dialog();
    ASSERT_NE(range, nullptr);
    // The captions are set as a choice in the dialog would set them; from 12/13 12:00 to 12/14
    // 09:30 takes yesterday's 15:00 run and the 09:00 run, but not those at 10:00 or 11:00.
    range->lblFromDate.setCaption(QStringLiteral("12/13/2026"));
    range->lblFromTime.setCaption(QStringLiteral("12:00:00"));
    range->lblToDate.setCaption(QStringLiteral("12/14/2026"));
    range->lblToTime.setCaption(QStringLiteral("09:30:00"));
    Press(range->SScmdOK);
    // The screen comes back to the front: an activation after its own dialog reads nothing.
    ShowActive(log);
    EXPECT_TRUE(log.Enabled());
    EXPECT_EQ(log.lblDateTimeValue.Caption(),
              QStringLiteral("12/13/2026 12:00:00 To 12/14/2026 09:30:00"));
    // FT4's only run, at 10:00, lies outside, so just TSH is offered.
    EXPECT_EQ(Tests(), QStringList({"All Tests", "TSH"}));
    EXPECT_EQ(Rows(), QStringList({"TSH|12/14/2026  09:00:00|Accepted",
                                   "TSH|12/13/2026  15:00:00|Accepted"}));

    // Everything: up to 31 December 2099 00:00:00 and no later.
    range = dialog();
    ASSERT_NE(range, nullptr);
    Click(range->pnlDateRange[2]);
    Press(range->SScmdOK);
    ShowActive(log);
    EXPECT_EQ(log.lblDateTimeValue.Caption(), QStringLiteral("All"));
    // The run at 2099-12-31 00:00:00 is the newest listed and the one a second later is left out:
    // five rows are yesterday's, the day's three and this one.
    EXPECT_EQ(Column(1).first(), QStringLiteral("12/31/2099  00:00:00"));
    EXPECT_EQ(Rows().size(), 5);

    // The range survives hiding and showing; the next showing reads the store again.
    log.Hide();
    // Stored while the log is hidden, so only a fresh read at the next showing can list it.
    StoreRun(QStringLiteral("THYROID"), 2, QStringLiteral("FT4"), Mean(QStringLiteral("FT4"), 2),
             At(12, 0));
    ShowActive(log);
    EXPECT_EQ(log.lblDateTimeValue.Caption(), QStringLiteral("All"));
    EXPECT_EQ(Rows().size(), 6);
}

TEST_F(QCLogScreenTest, CloseHidesTheScreen)
{
    StoreDay();
    frmQCLog &log = OpenLog(Day);
    // Close hides the log but keeps it loaded, which is how a range chosen earlier survives to the
    // next showing.
    Press(log.SScmdClose);
    EXPECT_FALSE(log.Visible());
    EXPECT_TRUE(log.IsLoaded());
}

} // namespace
