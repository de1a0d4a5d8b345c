#include "rules/ReportingUnit.h"

#include <gtest/gtest.h>
#include <limits>

// A value of a test as every screen, printout and record gives it. The sites that show one are
// tested through their screens and printouts; here the arithmetic and the edges.

namespace {

struct ShownCase
{
    const char *name;
    double stored;
    double unitFactor;
    qint32 decimals;
    double rangeFactor;
    qint32 numberFormat;
    const char *shown; // nullptr: none
};

// Failures name the case.
void PrintTo(const ShownCase &value, std::ostream *stream)
{
    *stream << value.name;
}

class ShownValueTest : public testing::TestWithParam<ShownCase>
{};

TEST_P(ShownValueTest, InTheCurrentUnitRoundedInDecimalToTheDecimals)
{
    const ShownCase &c = GetParam();
    const std::optional<QString> shown =
        ShownValueText(c.stored, {c.unitFactor, c.decimals}, c.numberFormat, c.rangeFactor);
    if (!c.shown) {
        EXPECT_FALSE(shown) << shown->toStdString();
        return;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(*shown, QLatin1String(c.shown));
}

const double NoNumber = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownValueTest,
    testing::Values(ShownCase{"AsStoredWithFactorZero", 2.345, 0, 2, 1, 1, "2.35"},
                    ShownCase{"FactorOne", 2.345, 1, 2, 1, 1, "2.35"},
                    // The double 2.675 is 2.67499999999999982236431605997495353221893310546875.
                    ShownCase{"HalfAwayFromZeroOnTheNumberAsWritten", 2.675, 0, 2, 1, 1, "2.68"},
                    // 1.15 x 3 is 3.45; the double product is 3.4499999999999997.
                    ShownCase{"TheProductIsDecimal", 1.15, 3, 1, 1, 1, "3.5"},
                    ShownCase{"StorageUnitToAnother", 1.62, 12.87, 2, 1, 1, "20.85"},
                    // Entered as 8.37 pmol/L: stored 8.37 / 12.87 ng/dL.
                    ShownCase{"EnteredInAnotherUnit", 8.37 / 12.87, 1, 2, 1, 1, "0.65"},
                    ShownCase{"BackInTheUnitItWasEnteredIn", 8.37 / 12.87, 12.87, 2, 1, 1, "8.37"},
                    // 0.40 x 3 is 1.2; the double product is 1.2000000000000002.
                    ShownCase{"ALimitTimesTheRangeFactor", 0.4, 1, 2, 3, 1, "1.20"},
                    ShownCase{"RangeFactorAndUnit", 0.4, 12.87, 2, 10, 1, "51.48"},
                    ShownCase{"NoDecimals", 230.5, 0, 0, 1, 1, "231"},
                    ShownCase{"FourDecimals", 1.23455, 0, 4, 1, 1, "1.2346"},
                    ShownCase{"FourDecimalsPadded", 0.5, 0, 4, 1, 1, "0.5000"},
                    ShownCase{"Negative", -1.005, 0, 2, 1, 1, "-1.01"},
                    ShownCase{"RoundedToZeroHasNoSign", -0.001, 0, 2, 1, 1, "0.00"},
                    ShownCase{"NegativeZeroHasNoSign", -0.0, 0, 2, 1, 1, "0.00"},
                    ShownCase{"DecimalCommaWithoutGroups", 1234.5, 2, 1, 1, 2, "2469,0"},
                    ShownCase{"NoDigitGroupsInFormatOne", 12345.678, 0, 2, 1, 1, "12345.68"},
                    ShownCase{"NoNumber", NoNumber, 0, 2, 1, 1, nullptr},
                    ShownCase{"AnUnknownNumberFormat", 1, 0, 2, 1, 3, nullptr}),
    [](const testing::TestParamInfo<ShownCase> &info) { return std::string(info.param.name); });

} // namespace
