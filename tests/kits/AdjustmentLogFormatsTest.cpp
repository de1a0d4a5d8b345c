/*
 * Runs the adjustment log screen once for each display format case in DisplayFormatCases, naming
 * each run with DisplayFormatCaseName. One adjustment is stored at FormatMoment, and the log is
 * opened an hour later. The test checks that the row's date and time columns and the range caption
 * follow the chosen format.
 */
#include "KitsFixture.h"

#include "components/StringTable.h"
#include "kits/frmAdjustmentLog.h"
#include "session/SessionObjects.h"
#include "support/DisplayFormatCases.h"

namespace {

using AdjustmentLogFormatsTest = WithDisplayFormats<KitsFixture>;

TEST_P(AdjustmentLogFormatsTest, RowsAndRangeReadInTheChosenFormats)
{
    const DisplayFormatCase &c = GetParam();
    StoreAdjustment(QStringLiteral("TSH"), FormatMoment, {6600, 6650, 6550},
                    {480600, 481000, 480200});
    frmAdjustmentLog &log = OpenAdjustmentLog(FormatMoment.addSecs(3600));
    ASSERT_EQ(log.mlstDisplay.ListItems().Count(), 1);
    ListItem &row = log.mlstDisplay.ListItems().Item(1);
    const QString day = c.Date(FormatMoment.date());
    EXPECT_EQ(row.SubItems(frmAdjustmentLog::DateColumn), day);
    EXPECT_EQ(row.SubItems(frmAdjustmentLog::TimeColumn), c.Time());
    // The caption is the day at its midnight, string 573, then the same day at its last second,
    // all joined by single spaces.
    EXPECT_EQ(log.lblDateTimeValue.Caption(),
              QStringList({day, QString::fromLatin1(c.midnight), g_objStringTable->GetString(573),
                           day, QString::fromLatin1(c.lastSecond)})
                  .join(QLatin1Char(' ')));
}

INSTANTIATE_TEST_SUITE_P(Formats, AdjustmentLogFormatsTest, testing::ValuesIn(DisplayFormatCases),
                         DisplayFormatCaseName);

} // namespace
