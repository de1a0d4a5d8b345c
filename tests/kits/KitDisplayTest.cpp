/*
 * Tests ShowKit, which turns a KitInfo, a Formatter, display formats, a day taken as today and an
 * expired text into a KitDisplay of strings and flags. One table varies the assay type, adjustment
 * status and expiry of one fixed kit and checks each shown field. A second table varies only the
 * slope limits and number format and checks the limits' text.
 */
#include "KitsFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "kits/KitDisplay.h"

namespace {

// A fixed day passed to ShowKit as today, so expiry never depends on the real clock; a kit
// expiring on it is not expired, one expiring the day before is.
const QDate Today(2026, 6, 1);

struct DisplayCase
{
    const char *name;
    qint16 assayType;
    qint32 status;
    QDate expiration;
    // Expected.
    bool two;
    bool expired;
    // The status text expected; 0 when ShowKit has no text for the status, as for status 7.
    qint32 statusText;
    bool red;
    const char *lowCPS;
    const char *highCPS;
    const char *parameter2;
};

// Used by googletest when it prints a case, so a failure names the row instead of dumping the
// struct's bytes.
void PrintTo(const DisplayCase &c, std::ostream *out)
{
    *out << c.name;
}

class KitDisplayTable : public KitsFixture, public ::testing::WithParamInterface<DisplayCase>
{};

TEST_P(KitDisplayTable, ShowsTheViewOfTheKitsModelAndState)
{
    const DisplayCase &c = GetParam();
    KitInfo kit;
    kit.TestName = QStringLiteral("TSH");
    kit.KitLot = 101;
    kit.KitExpiration = c.expiration;
    kit.LowAdjustorCPS = 6600;
    kit.HighAdjustorCPS = 480600;
    kit.Parameter1 = 0.5;
    kit.Parameter2 = 8;
    kit.Slope = 12000;
    kit.SlopeLimitLow = 9600;
    kit.SlopeLimitHigh = 14400;
    kit.Intercept = 600;
    kit.InterceptLimit = 2500;
    kit.AdjustmentStatus = c.status;
    kit.AssayType = c.assayType;
    kit.LastAdjustment = QDateTime(QDate(2026, 5, 20), QTime(8, 0));
    // Empty formats and an expired text of "EXP", which the check below expects in place of the
    // date once the kit has expired.
    const KitDisplay shown = ShowKit(kit, *New<Formatter>(), {}, Today, QStringLiteral("EXP"));
    EXPECT_EQ(shown.twoAdjustors, c.two);
    EXPECT_EQ(shown.expired, c.expired);
    EXPECT_EQ(shown.expiration, c.expired ? QStringLiteral("EXP")
                                          : c.expiration.toString(QStringLiteral("MM/dd/yyyy")));
    EXPECT_EQ(shown.statusText, c.statusText);
    EXPECT_EQ(shown.statusRed, c.red);
    // The last adjustment shows only when the status is not 0, as in OneAdjustorNeverAdjusted.
    EXPECT_EQ(shown.lastAdjustment, c.status == 0 ? QString() : QStringLiteral("05/20/2026"));
    EXPECT_EQ(shown.lowCPS, QString::fromLatin1(c.lowCPS));
    EXPECT_EQ(shown.highCPS, QString::fromLatin1(c.highCPS));
    EXPECT_EQ(shown.parameters[1], QString::fromLatin1(c.parameter2));
    // Both views show the slope limits, so none stays from the kit shown before.
    EXPECT_EQ(shown.slopeLimits, "9600.0000 - 14400.0000");
    // Only views with two adjustors show the intercept; one-adjustor views leave it empty.
    EXPECT_EQ(shown.intercept, c.two ? QStringLiteral("600") : QString());
}

// Each row's name becomes its test's name through the lambda at the end. In PercentModel, the low
// field shows Parameter1 (0.5) instead of a CPS, and the second parameter gets a percent sign.
INSTANTIATE_TEST_SUITE_P(
    Kits, KitDisplayTable,
    ::testing::Values(DisplayCase{"TwoAdjustorsAdjusted", 27, 10, Today, true, false, 48, false,
                                  "6600", "480600", "8"},
                      DisplayCase{"ExpiredYesterday", 1, 2, Today.addDays(-1), true, true, 380,
                                  true, "6600", "480600", "8"},
                      DisplayCase{"OneAdjustorNeverAdjusted", 4, 0, Today, false, false, 365, false,
                                  "6600", "", "8"},
                      DisplayCase{"PercentModel", 3, 10, Today.addDays(30), false, false, 48, false,
                                  "0.5", "", "8 %"},
                      DisplayCase{"UnknownStatusShowsNoText", 2, 7, Today, true, false, 0, false,
                                  "6600", "480600", "8"}),
    [](const ::testing::TestParamInfo<DisplayCase> &info) { return info.param.name; });

struct SlopeLimitsCase
{
    double low;
    double high;
    qint32 numberFormat;
    const char *shown;
};

void PrintTo(const SlopeLimitsCase &c, std::ostream *out)
{
    *out << c.low << " to " << c.high << " in number format " << c.numberFormat;
}

class SlopeLimitsTable : public KitsFixture, public ::testing::WithParamInterface<SlopeLimitsCase>
{};

// Both limits are read against the slope beside them, so both take its four decimals, rounded
// as decimals.
TEST_P(SlopeLimitsTable, TakeTheSlopesDecimals)
{
    const SlopeLimitsCase &c = GetParam();
    KitInfo kit;
    kit.KitExpiration = Today;
    kit.SlopeLimitLow = c.low;
    kit.SlopeLimitHigh = c.high;
    // Only the number format is set; every other format keeps its default.
    KitDisplayFormats formats;
    formats.number = c.numberFormat;
    EXPECT_EQ(ShowKit(kit, *New<Formatter>(), formats, Today, QString()).slopeLimits,
              QString::fromLatin1(c.shown));
}

// Rounding is decimal: 0.80005 becomes 0.8001 and 1.20004999 becomes 1.2000; number format 2 shows
// a comma as the decimal mark.
INSTANTIATE_TEST_SUITE_P(
    Limits, SlopeLimitsTable,
    ::testing::Values(SlopeLimitsCase{999.8987341772153, 1499.8481, 1, "999.8987 - 1499.8481"},
                      SlopeLimitsCase{0.80005, 1.20004999, 1, "0.8001 - 1.2000"},
                      SlopeLimitsCase{9000, 11000, 2, "9000,0000 - 11000,0000"}));

} // namespace
