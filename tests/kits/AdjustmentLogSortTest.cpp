// The adjustment log's column sorts on a small log built to hold ties and cells that show no
// value: the order each choice of a column gives, and for slope and intercept the proof that it
// is the order the store's ORDER BY gives.
#include "KitsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "controls/ControlsTestHelpers.h"
#include "kits/frmAdjustmentLog.h"
#include "platform/store/SqlQuery.h"
#include "support/ListRowsCompare.h"

using namespace ControlsTest;

namespace {

const QDateTime Now(QDate(2026, 6, 10), QTime(15, 0));

// The stored adjustments, a to f in the order they were kept (rising IDs).
struct Stored
{
    const char *test;
    QTime time;
    qint32 status;
    double slope;
    double intercept;
    qint32 adjustors;
};

const Stored Log[] = {
    {"TSH", QTime(13, 0), 10, 1.5, -20, 2}, // a
    {"FT4", QTime(13, 0), 11, 1.5, 0, 2},   // b: failed; its time and slope tie with a
    {"TSH", QTime(11, 0), 10, 0.9, -20, 2}, // c: its intercept ties with a
    {"FT4", QTime(12, 0), 12, 1.0, 5, 2},   // d: failed at slope 1, its slope shows no value
    {"TSH", QTime(14, 0), 10, 10.25, 0, 1}, // e: one adjustor, its intercept cell is empty
    {"TSH", QTime(10, 0), 10, 0.9, 250, 2}, // f: its slope ties with c
};

struct SortCase
{
    const char *name;
    // The test choice's entry: 0 all tests, 1 FT4, 2 TSH.
    qint32 test;
    // The header panels chosen in turn, by column number.
    const char *panels;
    // The rows shown afterwards, by letter.
    const char *rows;
    // The store's order for the last choice, a slope or intercept sort; nullptr for a text sort.
    const char *orderBy;
};

void PrintTo(const SortCase &c, std::ostream *out)
{
    *out << c.name;
}

class AdjustmentLogSortTest : public KitsFixture, public ::testing::WithParamInterface<SortCase>
{
protected:
    void SetUp() override
    {
        KitsFixture::SetUp();
        RemoveShippedAdjustments();
        New<Registry>()->Save(Settings::MaxDaysNotPatientResults, QStringLiteral("30"));
        for (const Stored &stored : Log) {
            const qint32 id =
                StoreAdjustment(QLatin1String(stored.test), QDateTime(Now.date(), stored.time),
                                {6600, 6650, 6550}, {480600, 481000, 480200});
            SqlQuery(
                database(),
                QStringLiteral("UPDATE AdjustmentHistories SET"
                               " AdjHist_CalibrationStatus = :status, AdjHist_Slope = :slope,"
                               " AdjHist_Intercept = :intercept,"
                               " AdjHist_NumOfCalibrators = :adjustors WHERE AdjHist_ID = :id"))
                .bind(QStringLiteral(":status"), stored.status)
                .bind(QStringLiteral(":slope"), stored.slope)
                .bind(QStringLiteral(":intercept"), stored.intercept)
                .bind(QStringLiteral(":adjustors"), stored.adjustors)
                .bind(QStringLiteral(":id"), id)
                .exec();
            m_ids.append(id);
        }
    }

    QString letterOf(qint32 id) const
    {
        return QString(QLatin1Char(char('a' + m_ids.indexOf(id))));
    }

    QString shownRows(frmAdjustmentLog &log) const
    {
        QString letters;
        ListItemCollection &rows = log.mlstDisplay.ListItems();
        for (qint32 i = 1; i <= rows.Count(); ++i)
            letters += letterOf(rows.Item(i).Key().mid(1).toInt());
        return letters;
    }

    // The listed adjustments of the test (a LIKE pattern) in the order the database gives for
    // that ORDER BY.
    QString storeOrder(const QString &orderBy, const QString &test) const
    {
        SqlQuery query(database(), QStringLiteral("SELECT AdjHist_ID FROM AdjustmentHistories"
                                                  " JOIN KitLots ON KitLots_ID = AdjHist_KitLotsID"
                                                  " JOIN Tests ON Tests_ID = KitLots_TestsID"
                                                  " WHERE AdjHist_CalibrationStatus >= 10"
                                                  " AND Tests_Name LIKE :test"
                                                  " ORDER BY ") +
                                       orderBy);
        query.bind(QStringLiteral(":test"), test).exec();
        QString letters;
        while (query.next())
            letters += letterOf(query.value<qint32>(0));
        return letters;
    }

    QList<qint32> m_ids;
};

TEST_P(AdjustmentLogSortTest, ShowsTheRowsInTheOrderOfTheChosenColumn)
{
    const SortCase c = GetParam();
    frmAdjustmentLog &log = OpenAdjustmentLog(Now);
    ASSERT_EQ(log.cboTests.ListCount(), 3);
    if (c.test != 0) {
        log.cboTests.setListIndex(c.test);
        DrainEvents();
    }
    for (const char *panel = c.panels; *panel; ++panel)
        ClickOn(log.SSpnlSortChoice[qint16(*panel - '0')]);
    EXPECT_EQ(shownRows(log), QLatin1String(c.rows));
    if (c.orderBy) {
        EXPECT_EQ(storeOrder(QLatin1String(c.orderBy),
                             c.test == 0 ? QStringLiteral("%") : log.cboTests.List(c.test)),
                  QLatin1String(c.rows));
    }
    // Every cell still belongs to its own adjustment after the rows moved.
    ListItemCollection &rows = log.mlstDisplay.ListItems();
    for (qint32 i = 1; i <= rows.Count(); ++i) {
        const Stored &stored = Log[m_ids.indexOf(rows.Item(i).Key().mid(1).toInt())];
        EXPECT_EQ(rows.Item(i).Text(), QLatin1String(stored.test));
        EXPECT_EQ(rows.Item(i).SubItems(frmAdjustmentLog::TimeColumn),
                  stored.time.toString(QStringLiteral("HH:mm:ss")));
    }
}

// The log handed to the list whole reads and sorts by every column as the rows added one at a
// time with the same cells: ties of time, slope and intercept, failed and expired adjustments.
TEST_F(AdjustmentLogSortTest, TheLogReadsAndSortsAsRowsAddedOneByOne)
{
    frmAdjustmentLog &log = OpenAdjustmentLog(Now);
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 6);
    auto *twin = new ListRowsCompare::TwinForm;
    ListRowsCompare::AddRowsOf(log.mlstDisplay, twin->lstTwin);
    ListRowsCompare::ExpectSameRows(twin->lstTwin, log.mlstDisplay);
    ListRowsCompare::ExpectSameSorts(twin->lstTwin, log.mlstDisplay,
                                     {frmAdjustmentLog::TestColumn, frmAdjustmentLog::KitLotColumn,
                                      frmAdjustmentLog::SortDateColumn,
                                      frmAdjustmentLog::ErrorColumn, frmAdjustmentLog::SlopeColumn,
                                      frmAdjustmentLog::InterceptColumn,
                                      frmAdjustmentLog::DateColumn, frmAdjustmentLog::TestColumn});
    twin->Unload();
}

TEST_F(AdjustmentLogSortTest, ARangeWithoutAdjustmentsLeavesNothingForASortToShow)
{
    frmAdjustmentLog &log = OpenAdjustmentLog(Now);
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 6);
    ClickOn(log.SScmdDateTime);
    frmDateRange *range = nullptr;
    for (Form *form : Forms()) {
        if (auto *shown = qobject_cast<frmDateRange *>(form); shown && shown->Visible())
            range = shown;
    }
    ASSERT_NE(range, nullptr);
    QDateTime from(Now.date().addDays(-1), QTime(0, 0));
    QDateTime to(Now.date().addDays(-1), QTime(23, 59, 59));
    bool all = false;
    emit range->SelectionCompleted(from, to, all);
    DrainEvents();
    ASSERT_EQ(log.cboTests.ListCount(), 0);

    for (const qint16 column : {frmAdjustmentLog::SlopeColumn, frmAdjustmentLog::InterceptColumn})
        ClickOn(log.SSpnlSortChoice[column]);
    EXPECT_EQ(log.mlstDisplay.ListItems().Count(), 0);
}

// At load the list is sorted by test, ascending: FT4 (b d) before TSH (a c e f), each in the
// order kept. Text sorts keep the order of equal cells from the list as it stood; slope and
// intercept break ties by the order kept, whatever the list showed before.
INSTANTIATE_TEST_SUITE_P(
    Columns, AdjustmentLogSortTest,
    ::testing::Values(
        SortCase{"TestChosenAgainTurnsDescending", 0, "0", "acefbd", nullptr},
        SortCase{"TestThirdTimeAscending", 0, "00", "bdacef", nullptr},
        SortCase{"KitLotAscending", 0, "1", "acefbd", nullptr},
        SortCase{"KitLotDescending", 0, "11", "bdacef", nullptr},
        SortCase{"DateAscendingTiesKeepTheListOrder", 0, "2", "fcdbae", nullptr},
        SortCase{"DateDescending", 0, "22", "ebadcf", nullptr},
        SortCase{"TimeSortsByDateAndTimeToo", 0, "3", "fcdbae", nullptr},
        SortCase{"TimeAfterDateStartsAscending", 0, "23", "fcdbae", nullptr},
        SortCase{"ErrorEmptyCellsFirst", 0, "4", "acefbd", nullptr},
        SortCase{"ErrorDescending", 0, "44", "bdacef", nullptr},
        SortCase{"SlopeAscendingAsNumbers", 0, "5", "cfdabe", "AdjHist_Slope ASC, AdjHist_ID"},
        SortCase{"SlopeDescendingTiesStillInKeptOrder", 0, "55", "eabdcf",
                 "AdjHist_Slope DESC, AdjHist_ID"},
        SortCase{"InterceptAscendingWithNegatives", 0, "6", "acbedf",
                 "AdjHist_Intercept ASC, AdjHist_ID"},
        SortCase{"InterceptDescending", 0, "66", "fdbeac", "AdjHist_Intercept DESC, AdjHist_ID"},
        SortCase{"SlopeAfterInterceptDescendingIgnoresThatOrder", 0, "665", "cfdabe",
                 "AdjHist_Slope ASC, AdjHist_ID"},
        SortCase{"InterceptAfterTimeDescending", 0, "226", "acbedf",
                 "AdjHist_Intercept ASC, AdjHist_ID"},
        SortCase{"TextSortAfterSlopeKeepsSlopeOrderInTies", 0, "50", "dbcfae", nullptr},
        SortCase{"SlopeOfOneTest", 2, "5", "cfae", "AdjHist_Slope ASC, AdjHist_ID"},
        SortCase{"SlopeOfOneTestDescending", 2, "55", "eacf", "AdjHist_Slope DESC, AdjHist_ID"},
        SortCase{"InterceptOfOneTest", 1, "66", "db", "AdjHist_Intercept DESC, AdjHist_ID"}),
    [](const ::testing::TestParamInfo<SortCase> &info) { return info.param.name; });

} // namespace
