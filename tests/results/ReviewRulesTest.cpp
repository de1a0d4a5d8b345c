/*
 * Pins the rules behind results review: how a result's text and its flags share a
 * sixteen-character cell, which text number each status gets, that an unknown kind prints nothing,
 * how typed criteria become numbers or a level character, and how RatioText divides two result
 * texts. Most checks are tables of inputs and the exact text expected, and each case prints its
 * inputs when it fails.
 */
#include "results/ReviewRules.h"
#include "platform/desktop/RatioText.h"

#include <gtest/gtest.h>

namespace {

using namespace ReviewRules;

// A result's text, its flags as comma-separated codes, and the expected cell.
struct CellCase
{
    const char *text;
    const char *flags;
    const char *cell;
};

void PrintTo(const CellCase &c, std::ostream *out)
{
    *out << '"' << c.text << "\" flagged \"" << c.flags << '"';
}

class ResultCellTest : public testing::TestWithParam<CellCase>
{};

TEST_P(ResultCellTest, FlagsGoInWholeWhileTheCellStaysWithinSixteen)
{
    EXPECT_EQ(ResultCell(QLatin1String(GetParam().text), QLatin1String(GetParam().flags)),
              QLatin1String(GetParam().cell));
}

// Cell widths: "12.5-HIGH,CRIT" is 14 characters, and adding ",DIL" would make 18;
// "1.5-ABCDEFGHIJ,K" is exactly 16. A 13-character value takes no flag even where "-H" would leave
// the cell at 15, while a 12-character value still takes "-HD". With no flags there is no dash.
INSTANTIATE_TEST_SUITE_P(
    Cells, ResultCellTest,
    testing::Values(
        // Three codes of 4, 4 and 3 characters do not fit after 4: the first two do.
        CellCase{"12.5", "HIGH,CRIT,DIL", "12.5-HIGH,CRIT"}, CellCase{"12.5", "H,", "12.5-H,"},
        CellCase{"12.5", "HD", "12.5-HD"}, CellCase{"1234567890123", "H", "1234567890123"},
        CellCase{"123456789012", "HD", "123456789012-HD"},
        CellCase{"123456789012", "HDXY", "123456789012"},
        CellCase{"12.5", "ABCDEFGHIJKLMNOP", "12.5"}, CellCase{"12.5", "", "12.5"},
        CellCase{"12.50", "H,D", "12.50-H,D"},
        CellCase{"1.5", "ABCDEFGHIJ,K,LM", "1.5-ABCDEFGHIJ,K"}));

TEST(StatusTextTest, EachStatusBelowTwentyHasItsText)
{
    // Statuses 2 and 3 share a text, as do 10 and 19; 4, 9 and -1 have none and give 0.
    const std::pair<qint32, qint32> cases[] = {{0, 399}, {1, 471}, {2, 256},  {3, 256}, {4, 0},
                                               {9, 0},   {-1, 0},  {10, 216}, {19, 216}};
    for (const auto &[status, text] : cases)
        EXPECT_EQ(StatusTextNumber(status), text) << status;
}

TEST(PrintoutTest, AnUnknownKindPrintsNothing)
{
    // Kinds 0 and 5 lie outside the known kinds, so neither gets a printout.
    EXPECT_EQ(PrintoutFor(0, 20, false, false), NoPrintout);
    EXPECT_EQ(PrintoutFor(5, 20, false, false), NoPrintout);
}

TEST(CriterionTest, TypedCriteriaBecomeTheirValues)
{
    // Empty or non-numeric text gives 0, leading zeros are dropped, and 99999 is held at 32767,
    // the largest qint16. A level is its character's code, a character coded above 255 gives 0,
    // and LevelText gives empty text for 0.
    EXPECT_EQ(NumberCriterion(QString()), 0);
    EXPECT_EQ(NumberCriterion(QStringLiteral("012")), 12);
    EXPECT_EQ(NumberCriterion(QStringLiteral("x")), 0);
    EXPECT_EQ(NumberCriterion(QStringLiteral("99999")), 32767);
    EXPECT_EQ(LevelCriterion(QString()), 0);
    EXPECT_EQ(LevelCriterion(QStringLiteral("A")), 65);
    EXPECT_EQ(LevelCriterion(QStringLiteral("\u0101")), 0);
    EXPECT_EQ(LevelText(65), QStringLiteral("A"));
    EXPECT_EQ(LevelText(0), QString());
}

// The format picks the decimal separator, a point in format 1 and a comma in format 2; any other
// format yields "-999".
struct RatioCase
{
    const char *numerator;
    const char *denominator;
    qint16 decimals;
    qint32 format;
    const char *ratio;
};

void PrintTo(const RatioCase &c, std::ostream *out)
{
    *out << c.numerator << " / " << c.denominator << " to " << c.decimals << " decimals in format "
         << c.format;
}

class RatioTextTest : public testing::TestWithParam<RatioCase>
{};

// (first / second) x 100 of the values before the flags, rounded half away from zero.
TEST_P(RatioTextTest, TheValuesBeforeTheFlagsAreDividedTimesAHundred)
{
    const RatioCase &c = GetParam();
    EXPECT_EQ(
        RatioText(QLatin1String(c.numerator), QLatin1String(c.denominator), c.decimals, c.format),
        QLatin1String(c.ratio));
}

// Examples: 3.00 / 1.50 x 100 = 200.00. The flags after the dash in "3.00-H,D" and "0.50-L" are
// dropped, giving 600.0 to one decimal. 1 / 8 x 100 = 12.5 rounds to 13, and -12.5 to -13. A zero
// denominator, empty or non-numeric text, a point in format 2 and format 3 each give "-999".
INSTANTIATE_TEST_SUITE_P(
    Ratios, RatioTextTest,
    testing::Values(
        RatioCase{"3.00", "1.50", 2, 1, "200.00"}, RatioCase{"3.00-H,D", "0.50-L", 1, 1, "600.0"},
        RatioCase{"3.20", "1.25", 2, 1, "256.00"}, RatioCase{"1,25", "0,50", 2, 2, "250,00"},
        RatioCase{"1.25", "0.50", 2, 2, "-999"}, RatioCase{"2", "3", 3, 1, "66.667"},
        RatioCase{"1", "8", 0, 1, "13"}, RatioCase{"1", "-8", 0, 1, "-13"},
        RatioCase{"1.00", "0.00", 2, 1, "-999"}, RatioCase{"", "1.00", 2, 1, "-999"},
        RatioCase{"Error", "1.00", 2, 1, "-999"}, RatioCase{"1.00", "2.00", 2, 3, "-999"}));

} // namespace
