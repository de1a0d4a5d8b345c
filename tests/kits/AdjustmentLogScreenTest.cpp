/*
 * Drives the adjustment log screen as an operator would, through clicks, list choices and the
 * range dialog. Each test stores adjustments at fixed offsets from Now, opens the log for today,
 * and reads its columns, test box, printouts and the detail sheet that Display opens. The fixture
 * starts with no shipped adjustments, sets an age limit of 30 days, and swaps in a report manager
 * that records each print. The new-laboratory tests keep the shipped adjustments, set the limit to
 * 365 days, and compare the log with the kits screen.
 */
#include "KitsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "kits/frmAdjustmentDetail.h"
#include "kits/frmAdjustmentLog.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "session/SessionObjects.h"
#include "support/LabelFits.h"
#include "support/MessageAnswerer.h"
#include "support/RecordingReportManager.h"
#include "support/ScreenOperator.h"

using namespace ControlsTest;

namespace {

const QDateTime Now(QDate(2026, 6, 10), QTime(15, 0));
const QList<double> Low{6600, 6650, 6550};
const QList<double> High{480600, 481000, 480200};

// Column 0 is each row's own Text and any other index is a SubItem. Rows are counted from 1.
QStringList column(frmAdjustmentLog &log, qint16 index)
{
    QStringList cells;
    ListItemCollection &rows = log.mlstDisplay.ListItems();
    for (qint32 i = 1; i <= rows.Count(); ++i)
        cells.append(index == 0 ? rows.Item(i).Text() : rows.Item(i).SubItems(index));
    return cells;
}

QString text(qint32 number)
{
    return g_objStringTable->GetString(number);
}

// The detail sheet is up; an unloaded one is a new object at its next use.
bool SheetShown()
{
    for (Form *form : Forms())
        if (auto *sheet = qobject_cast<frmAdjustmentDetail *>(form); sheet && sheet->Visible())
            return true;
    return false;
}

// The operator chooses a range in the range dialog, or every date.
void ChooseRange(frmAdjustmentLog &log, QDateTime start, QDateTime end, bool all)
{
    // Clicking the date-time button should show the range dialog. The last visible one found gets
    // SelectionCompleted emitted as if the operator had finished.
    ClickOn(log.SScmdDateTime);
    frmDateRange *range = nullptr;
    for (Form *form : Forms())
        if (auto *dialog = qobject_cast<frmDateRange *>(form); dialog && dialog->Visible())
            range = dialog;
    // A fatal assert here returns only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    ASSERT_TRUE(range);
    emit range->SelectionCompleted(start, end, all);
    // The log reacts to the signal through queued work, so events are drained before anything is
    // read.
    DrainEvents();
}

void ChooseAllDates(frmAdjustmentLog &log)
{
    // Null bounds with the all flag set, as the dialog's all-dates choice sends them.
    ChooseRange(log, QDateTime(), QDateTime(), true);
}

class AdjustmentLogScreenTest : public KitsFixture
{
protected:
    void SetUp() override
    {
        KitsFixture::SetUp();
        RemoveShippedAdjustments();
        // The age limit for showing an adjustment's detail, read by
        // AnAdjustmentOlderThanTheAgeLimitHasNoDetail below.
        New<Registry>()->Save(Settings::MaxDaysNotPatientResults, QStringLiteral("30"));
        m_reports = std::make_shared<RecordingReportManager>();
        // Every print from the log goes to m_reports, where the tests read the printouts back.
        g_objReportManager = m_reports;
    }

    static frmAdjustmentLog &open() { return OpenAdjustmentLog(Now); }

    // Chooses the row (from 1) and presses Display, which shows that adjustment's sheet.
    static frmAdjustmentDetail &showDetail(frmAdjustmentLog &log, qint32 position)
    {
        // The list, the row and the Display click are all set, mirroring what an operator's choice
        // leaves behind.
        ListItem &row = log.mlstDisplay.ListItems().Item(position);
        log.mlstDisplay.setSelectedItem(&row);
        row.setSelected(true);
        ClickOn(log.SScmdDisplay);
        return DefaultInstance<frmAdjustmentDetail>();
    }

    std::shared_ptr<RecordingReportManager> m_reports;
};

TEST_F(AdjustmentLogScreenTest, NoAdjustmentTodaySaysSoAndListsNothing)
{
    // Yesterday's adjustment only, so the default range, which is today, finds none.
    StoreAdjustment(QStringLiteral("TSH"), Now.addDays(-1), Low, High);
    frmAdjustmentLog &log = open();
    EXPECT_EQ(ShownMessageText(), text(358));
    EXPECT_EQ(log.cboTests.ListCount(), 0);
    EXPECT_EQ(log.mlstDisplay.ListItems().Count(), 0);
}

TEST_F(AdjustmentLogScreenTest, TodaysAdjustmentsAreListedFilteredSortedAndPrinted)
{
    // The three adjustments are stored at 14:00, 13:00 and 14:59, an hour, two hours and a minute
    // before Now at 15:00.
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-3600), Low, High);
    StoreAdjustment(QStringLiteral("FT4"), Now.addSecs(-7200), {43400, 43300, 43500},
                    {510900, 511000, 510800});
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-60), {6800, 6810, 6790},
                    {500000, 500500, 499500});
    frmAdjustmentLog &log = open();
    // The all-tests entry plus FT4 and TSH.
    ASSERT_EQ(log.cboTests.ListCount(), 3);
    EXPECT_EQ(log.cboTests.List(0), text(9));
    EXPECT_EQ(column(log, frmAdjustmentLog::TestColumn), (QStringList{"FT4", "TSH", "TSH"}));
    EXPECT_EQ(column(log, frmAdjustmentLog::KitLotColumn), (QStringList{"242", "241", "241"}));
    EXPECT_EQ(column(log, frmAdjustmentLog::DateColumn).first(), "06/10/2026");
    EXPECT_EQ(column(log, frmAdjustmentLog::ErrorColumn), (QStringList{"", "", ""}));

    // A first click on the time header sorts ascending, and a second click reverses the order,
    // putting 14:59:00 first.
    ClickOn(log.SSpnlSortChoice[frmAdjustmentLog::TimeColumn]);
    EXPECT_EQ(column(log, frmAdjustmentLog::TimeColumn),
              (QStringList{"13:00:00", "14:00:00", "14:59:00"}));
    ClickOn(log.SSpnlSortChoice[frmAdjustmentLog::TimeColumn]);
    EXPECT_EQ(column(log, frmAdjustmentLog::TimeColumn).first(), "14:59:00");
    ClickOn(log.SSpnlSortChoice[frmAdjustmentLog::SlopeColumn]);
    QStringList slopes = column(log, frmAdjustmentLog::SlopeColumn);
    // Slopes are compared as numbers, since a text comparison would misorder figures of different
    // lengths.
    EXPECT_TRUE(std::is_sorted(
        slopes.cbegin(), slopes.cend(),
        [](const QString &a, const QString &b) { return a.toDouble() < b.toDouble(); }))
        << qPrintable(slopes.join(' '));

    // Index 0 is the all-tests entry, so index 2 is TSH.
    log.cboTests.setListIndex(2);
    DrainEvents();
    EXPECT_EQ(column(log, frmAdjustmentLog::TestColumn), (QStringList{"TSH", "TSH"}));

    ClickOn(log.SScmdPrint);
    // Only the rows on show are printed, here the two TSH rows, over today's range from midnight
    // to its last second.
    ASSERT_EQ(m_reports->printouts.size(), 1);
    const RecordingReportManager::Printout &printout = m_reports->printouts.first();
    EXPECT_EQ(printout.number, 2);
    EXPECT_EQ(printout.recordID, 0);
    ASSERT_EQ(printout.rows.size(), 2);
    EXPECT_EQ(printout.rows.first().toMap().value(QStringLiteral("nKitLot")).toInt(), 241);
    EXPECT_EQ(printout.from, QDateTime(Now.date(), QTime(0, 0)));
    EXPECT_EQ(printout.to, QDateTime(Now.date(), QTime(23, 59, 59)));
}

// A test code that sorts before the all-tests entry: the entry is still found by its item data,
// and the list, the printout and the sorts follow the test chosen.
TEST_F(AdjustmentLogScreenTest, ATestSortingBeforeAllTestsCanBeShownAlone)
{
    // The AFP code sorts before the all-tests entry, so the entry is no longer at index 0.
    StoreAdjustment(QStringLiteral("AFP"), Now.addSecs(-3600), Low, High);
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-60), Low, High);
    frmAdjustmentLog &log = open();
    ASSERT_EQ(log.cboTests.ListCount(), 3);
    EXPECT_EQ(log.cboTests.List(0), QStringLiteral("AFP"));
    EXPECT_EQ(log.cboTests.Text(), text(9));
    EXPECT_EQ(column(log, frmAdjustmentLog::TestColumn), (QStringList{"AFP", "TSH"}));

    // The test box is a list: what is typed there chooses no test of its own.
    QTest::keyClicks(WidgetOf(log.cboTests), QStringLiteral("XYZ9"));
    DrainEvents();
    EXPECT_EQ(log.cboTests.Style(), vbComboDropdownList);
    EXPECT_EQ(log.cboTests.Text(), text(9));
    EXPECT_EQ(log.mlstDisplay.ListItems().Count(), 2);

    log.cboTests.setListIndex(0);
    DrainEvents();
    EXPECT_EQ(column(log, frmAdjustmentLog::TestColumn), (QStringList{"AFP"}));
    // Sorting keeps the filter to AFP.
    ClickOn(log.SSpnlSortChoice[frmAdjustmentLog::TimeColumn]);
    EXPECT_EQ(column(log, frmAdjustmentLog::TestColumn), (QStringList{"AFP"}));
    ClickOn(log.SScmdPrint);
    ASSERT_EQ(m_reports->printouts.size(), 1);
    EXPECT_EQ(m_reports->printouts.first().rows.size(), 1);

    // The all-tests entry is found by its item data 0, whatever its index.
    log.cboTests.setListIndex(log.cboTests.IndexOfItemData(0));
    DrainEvents();
    EXPECT_EQ(log.mlstDisplay.ListItems().Count(), 2);
}

TEST_F(AdjustmentLogScreenTest, TheDetailSheetShowsTheAdjustmentAndCloseKeepsTheLog)
{
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-7200), Low, High);
    // The later of two TSH adjustments is row 2, the one with the 6800 low readings. The earlier
    // one is its single reference adjustment.
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-3600), {6800, 6810, 6790},
                    {500000, 500500, 499500});
    frmAdjustmentLog &log = open();
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 2);
    frmAdjustmentDetail &sheet = showDetail(log, 2);
    ASSERT_TRUE(sheet.Visible());
    EXPECT_EQ(sheet.lblTestCode.Caption(), "TSH");
    EXPECT_EQ(sheet.lblKitLot.Caption(), "241");
    EXPECT_EQ(sheet.lblCalibrationStatus.Caption(), text(49));
    EXPECT_TRUE(sheet.lblKitStatus.Caption().isEmpty());
    EXPECT_TRUE(sheet.fraHighAdjustor.Visible());
    EXPECT_EQ(sheet.lblLowCPS[0].Caption(), "6800");
    EXPECT_EQ(sheet.lblHighCPS[2].Caption(), "499500");
    EXPECT_EQ(sheet.lblLowTestCode[1].Caption(), "TSH");
    EXPECT_EQ(sheet.lblLowLotNum[0].Caption(), "312");
    EXPECT_FALSE(sheet.lblLowAdjustor[3].Visible()) << "no replicate was left out";
    EXPECT_EQ(sheet.lblInstNumDataPointsData.Caption(), text(1245)) << "one earlier adjustment";
    EXPECT_TRUE(sheet.lblPrevSlopeRangeData.Caption().contains(QLatin1String(" - ")));
    EXPECT_EQ(sheet.lblPrevSlopeRange.Caption(),
              QStringLiteral("%1 TSH %2").arg(text(1459), text(1462)));

    ClickOn(sheet.SScmdClose);
    EXPECT_FALSE(SheetShown());
    // The same row is chosen again when the log becomes active.
    ShowActive(log);
    ASSERT_TRUE(log.mlstDisplay.SelectedItem());
    EXPECT_EQ(log.mlstDisplay.SelectedItem()->Index(), 2) << "the same row is selected again";
}

// The reference ranges of a slope in the tens of thousands read with both bounds: the previous
// slope's range (beside nothing) and the instrument's range, whose N and count stand after it.
TEST_F(AdjustmentLogScreenTest, TheSlopeRangesShowBothBoundsWhole)
{
    constexpr qint32 Earlier = 10;
    // Counting i down from 10 to 0 stores adjustments from eleven minutes to one minute before
    // Now, so row 11 is the newest, with ten earlier ones behind it.
    for (qint32 i = Earlier; i >= 0; --i)
        StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-60 * (i + 1)), Low, High);
    frmAdjustmentLog &log = open();
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), Earlier + 1);
    frmAdjustmentDetail &sheet = showDetail(log, Earlier + 1);
    ASSERT_TRUE(sheet.Visible());
    ASSERT_EQ(sheet.lblInstNumDataPointsData.Caption(), QString::number(Earlier));
    for (const Label *range : {&sheet.lblPrevSlopeRangeData, &sheet.lblInstSlopeRangeData}) {
        // Each range must have two bounds around " - ", the upper one at least eight characters,
        // and be drawn without clipping.
        const QStringList bounds = range->Caption().split(QStringLiteral(" - "));
        ASSERT_EQ(bounds.size(), 2) << range->Caption().toStdString();
        EXPECT_GE(bounds[1].size(), 8) << range->Caption().toStdString();
        ExpectShowsWhole(*range);
    }
    for (const Label *label : {&sheet.lblInstNumDataPoints, &sheet.lblInstNumDataPointsData,
                               &sheet.lblAssayNumDataPoints, &sheet.lblAssayNumDataPointsData})
        ExpectShowsWhole(*label);
    // The N label starts right of the instrument range, and its value ends inside the frame.
    EXPECT_GE(sheet.lblInstNumDataPoints.Left(),
              sheet.lblInstSlopeRangeData.Left() + sheet.lblInstSlopeRangeData.Width());
    EXPECT_LE(sheet.lblInstNumDataPointsData.Left() + sheet.lblInstNumDataPointsData.Width(),
              sheet.fra2ptSlope.Width());
}

// The row asked for in detail is the one chosen when the log comes back, marked while the focus
// is elsewhere, and it is found by what it is: after the range changed, the same adjustment
// wherever the list now shows it, never the row that took its place.
TEST_F(AdjustmentLogScreenTest, TheRowAskedForInDetailIsChosenAgainByTheAdjustmentItShows)
{
    // PSA two hours ago and TSH one hour ago are listed today, while AFP from yesterday appears
    // only once the range widens.
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-3600), Low, High);
    StoreAdjustment(QStringLiteral("PSA"), Now.addSecs(-7200), {2100, 2120, 2080},
                    {390000, 391000, 389000});
    StoreAdjustment(QStringLiteral("AFP"), Now.addDays(-1), {1500, 1510, 1490},
                    {250000, 250500, 249500});
    frmAdjustmentLog &log = open();
    ASSERT_EQ(column(log, frmAdjustmentLog::TestColumn), (QStringList{"PSA", "TSH"}));
    frmAdjustmentDetail &sheet = showDetail(log, 2);
    ASSERT_EQ(sheet.lblTestCode.Caption(), "TSH");
    ClickOn(sheet.SScmdClose);
    ShowActive(log);
    ASSERT_TRUE(log.mlstDisplay.SelectedItem());
    EXPECT_EQ(log.mlstDisplay.SelectedItem()->Text(), "TSH");
    // The focus is not on the list, yet row 2 is still drawn as selected.
    EXPECT_NE(log.ActiveControl(), &log.mlstDisplay);
    EXPECT_TRUE(ListRowDrawnSelected(log.mlstDisplay, 2)) << "marked without the focus";

    ASSERT_NO_FATAL_FAILURE(ChooseAllDates(log));
    ShowActive(log);
    // With all dates, TSH moves to row 3 and AFP takes row 2. The selection follows TSH.
    ASSERT_EQ(column(log, frmAdjustmentLog::TestColumn), (QStringList{"AFP", "PSA", "TSH"}));
    ASSERT_TRUE(log.mlstDisplay.SelectedItem());
    EXPECT_EQ(log.mlstDisplay.SelectedItem()->Text(), "TSH") << "not the row now at position 2";
    ClickOn(log.SScmdDisplay);
    ASSERT_TRUE(SheetShown());
    // The sheet unloads itself when closed: this is a new one.
    frmAdjustmentDetail &again = DefaultInstance<frmAdjustmentDetail>();
    EXPECT_EQ(again.lblTestCode.Caption(), "TSH");
    ClickOn(again.SScmdClose);

    // A range without that adjustment chooses no row, so Display opens none.
    const QDate yesterday = Now.date().addDays(-1);
    // Yesterday's range holds only AFP. The earlier choice is not there, so nothing is selected.
    ASSERT_NO_FATAL_FAILURE(ChooseRange(log, QDateTime(yesterday, QTime(0, 0)),
                                        QDateTime(yesterday, QTime(23, 59, 59)), false));
    ShowActive(log);
    ASSERT_EQ(column(log, frmAdjustmentLog::TestColumn), QStringList{"AFP"});
    EXPECT_EQ(log.mlstDisplay.SelectedItem(), nullptr);
    ClickOn(log.SScmdDisplay);
    EXPECT_FALSE(SheetShown());
}

// Counts come with a decimal; the sheet rounds each replicate as it rounds the mean, in decimal,
// half away from zero: 10450.6 shows 10451, not 10450, and 10557.5 shows 10558.
TEST_F(AdjustmentLogScreenTest, ReplicatesAreRoundedAsTheMeanIs)
{
    // The low mean is (10450.6 + 10504.4 + 10557.5) / 3 = 10504.17, which shows as 10504.
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-3600), {10450.6, 10504.4, 10557.5}, High);
    frmAdjustmentLog &log = open();
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 1);
    frmAdjustmentDetail &sheet = showDetail(log, 1);
    ASSERT_TRUE(sheet.Visible());
    EXPECT_EQ(sheet.lblLowCPS[0].Caption(), "10451");
    EXPECT_EQ(sheet.lblLowCPS[1].Caption(), "10504");
    EXPECT_EQ(sheet.lblLowCPS[2].Caption(), "10558");
    EXPECT_EQ(sheet.lblLowAdjustor[1].Caption(), "10504") << "the mean, 10504.17";
}

TEST_F(AdjustmentLogScreenTest, ALeftOutReplicateIsRedOnlyOnItsOwnSheet)
{
    // The third low replicate is far off: it is left out of the mean.
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-7200), {6600, 6650, 9000}, High);
    StoreAdjustment(QStringLiteral("TSH"), Now.addSecs(-3600), Low, High);
    frmAdjustmentLog &log = open();
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 2);
    frmAdjustmentDetail &sheet = showDetail(log, 1);
    ASSERT_TRUE(SheetShown());
    // The left-out replicate's count and test code take colour 0xFF, and its neighbours do not.
    EXPECT_EQ(sheet.lblLowCPS[2].ForeColor(), 0xFF);
    EXPECT_EQ(sheet.lblLowTestCode[2].ForeColor(), 0xFF);
    EXPECT_NE(sheet.lblLowCPS[1].ForeColor(), 0xFF);
    EXPECT_TRUE(sheet.lblLowAdjustor[3].Visible());
    // A fourth low label appears only when something is left out. Its caption is string 7 with
    // each "0" replaced by "3".
    EXPECT_EQ(sheet.lblLowAdjustor[3].Caption(), text(7).replace(QLatin1Char('0'), "3"));

    // The sheet is used again while still loaded, for an adjustment with nothing left out.
    showDetail(log, 2);
    ASSERT_TRUE(SheetShown());
    EXPECT_EQ(sheet.lblLowCPS[0].Caption(), "6600");
    EXPECT_NE(sheet.lblLowCPS[2].ForeColor(), 0xFF) << "no red mark stays from the last one";
    EXPECT_FALSE(sheet.lblLowAdjustor[3].Visible());
}

TEST_F(AdjustmentLogScreenTest, AnAdjustmentOlderThanTheAgeLimitHasNoDetail)
{
    // TSH is exactly 30 days back at midnight, and FT4 one second earlier, just past the 30-day
    // limit set up.
    StoreAdjustment(QStringLiteral("TSH"), QDateTime(Now.date().addDays(-30), QTime(0, 0)), Low,
                    High);
    StoreAdjustment(QStringLiteral("FT4"),
                    QDateTime(Now.date().addDays(-30), QTime(0, 0)).addSecs(-1),
                    {43400, 43300, 43500}, {510900, 511000, 510800});
    frmAdjustmentLog &log = open();
    ASSERT_NO_FATAL_FAILURE(ChooseAllDates(log));
    // The all-dates range shows string 72 in place of a date range.
    EXPECT_EQ(log.lblDateTimeValue.Caption(), text(72));
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 2);

    // The lambda selects the row whose text matches and presses Display. If none matches, it
    // presses Display with no new selection.
    const auto display = [&log](const QString &test) {
        ListItemCollection &rows = log.mlstDisplay.ListItems();
        for (qint32 i = 1; i <= rows.Count(); ++i)
            if (rows.Item(i).Text() == test) {
                log.mlstDisplay.setSelectedItem(&rows.Item(i));
                rows.Item(i).setSelected(true);
            }
        ClickOn(log.SScmdDisplay);
    };
    display(QStringLiteral("FT4"));
    // Past the age limit, Display shows message 1267 and no sheet.
    EXPECT_EQ(ShownMessageText(), text(1267));
    EXPECT_FALSE(SheetShown());
    display(QStringLiteral("TSH"));
    EXPECT_TRUE(SheetShown()) << "exactly 30 days opens";

    ClickOn(DefaultInstance<frmAdjustmentDetail>().SScmdClose);
    ClickOn(log.SScmdPrint);
    ASSERT_FALSE(m_reports->printouts.isEmpty());
    // The all-dates choice prints with an invalid from date.
    EXPECT_FALSE(m_reports->printouts.last().from.isValid())
        << "the all range prints without dates";
}

// A new laboratory, its log read today.
class NewLaboratoryLogTest : public KitsFixture
{
protected:
    // Shipped adjustments are kept here, and the age limit is set to 365 days, not 30.
    void SetUp() override
    {
        KitsFixture::SetUp();
        New<Registry>()->Save(Settings::MaxDaysNotPatientResults, QStringLiteral("365"));
    }
};

// Each kit a new laboratory comes with shows an adjustment made; the log lists it on the day the
// kits screen gives as its last adjustment, and its detail sheet shows its replicates.
TEST_F(NewLaboratoryLogTest, ListsTheAdjustmentEachShippedKitShowsAsMade)
{
    // Opening now, no shipped adjustment falls today, so the log says so before the range is
    // widened.
    frmAdjustmentLog &log = OpenAdjustmentLog(QDateTime::currentDateTime());
    EXPECT_EQ(ShownMessageText(), text(358)) << "none was made today";
    ASSERT_NO_FATAL_FAILURE(ChooseAllDates(log));
    EXPECT_EQ(column(log, frmAdjustmentLog::TestColumn),
              (QStringList{"AFP", "B12", "CEA", "FER", "FT3", "FT4", "PSA", "TSH"}));
    // None of the eight shipped adjustments shows an error.
    EXPECT_EQ(column(log, frmAdjustmentLog::ErrorColumn), QStringList(8, QString()));
    // TSH sorts last of the eight, at row 8 counting from 1; at() counts from 0, so its cells are
    // read at index 7.
    const qint32 tshRow = 8;

    frmKits &kits = DefaultInstance<frmKits>();
    // The kits screen, showing TSH lot 241, gives the date and slope that the log's row must
    // match.
    kits.Load();
    const std::shared_ptr<KitCollab> library = New<KitCollab>();
    ASSERT_TRUE(library->FindKit(QStringLiteral("TSH"), 241));
    kits.RefreshScreen(library->CurrentKit());
    EXPECT_EQ(kits.lblStatusValue.Caption(), text(48));
    EXPECT_EQ(column(log, frmAdjustmentLog::DateColumn).at(tshRow - 1),
              kits.lblLastAdjustmentValue.Caption());
    EXPECT_EQ(column(log, frmAdjustmentLog::SlopeColumn).at(tshRow - 1),
              kits.lblSlopeValue.Caption());

    ShowActive(log);
    // The kits screen was used in between, so the log is made active again before its row is
    // chosen.
    ListItem &tsh = log.mlstDisplay.ListItems().Item(tshRow);
    log.mlstDisplay.setSelectedItem(&tsh);
    tsh.setSelected(true);
    ClickOn(log.SScmdDisplay);
    ASSERT_TRUE(SheetShown()) << qPrintable(ShownMessageText());
    frmAdjustmentDetail &sheet = DefaultInstance<frmAdjustmentDetail>();
    EXPECT_EQ(sheet.lblTestCode.Caption(), "TSH");
    EXPECT_EQ(sheet.lblKitLot.Caption(), "241");
    EXPECT_EQ(sheet.lblCalibrationStatus.Caption(), text(49));
    EXPECT_EQ(sheet.lblDateOfAdjustment.Caption(), kits.lblLastAdjustmentValue.Caption());
    EXPECT_EQ(sheet.lblSlopeNum.Caption(), kits.lblSlopeValue.Caption());
    EXPECT_EQ(sheet.lblInterceptNum.Caption(), kits.lblInterceptValue.Caption());
    // Each of the three low and high replicates shows a count, all dated on the kit's last
    // adjustment.
    for (qint16 row = 0; row < 3; ++row) {
        EXPECT_FALSE(sheet.lblLowCPS[row].Caption().isEmpty()) << row;
        EXPECT_FALSE(sheet.lblHighCPS[row].Caption().isEmpty()) << row;
        EXPECT_EQ(sheet.lblLowDate[row].Caption(), kits.lblLastAdjustmentValue.Caption()) << row;
    }
    // The whole sequence must report no errors.
    EXPECT_TRUE(takeErrors().isEmpty());
}

} // namespace
