/*
 * Checks DecimalText arithmetic by round trip. Each operand is parsed from text with
 * ReadNumberText, the operation is applied, and the result is written back with WriteNumberText.
 * Each expectation is therefore the exact written form, decimal places included.
 */
#include "rules/NumberText.h"

#include <gtest/gtest.h>

// Arithmetic on numbers as written, exact to the last digit whatever their size: the ratios and
// the QC judgement are built on it (tested through review and the instrument line).

namespace {

DecimalText Number(const char *text)
{
    return ReadNumberText(QString::fromLatin1(text), 1).value();
}

QString Text(const DecimalText &number)
{
    return WriteNumberText(number, 1, false).value();
}

struct TwoNumbers
{
    const char *a;
    const char *b;
    const char *sum;
    const char *difference;
    const char *product;
    int order; // of a against b
};

TEST(DecimalArithmeticTest, SumsDifferencesProductsAndOrderAreExact)
{
    // Sums and differences keep the most decimals of their two operands, and products keep the sum
    // of both. For example, 0.54 times 0.540 gives 0.29160 with five places, and 0.54 compares
    // equal to 0.540. Thirty-digit numbers stay exact past what a double holds. A zero difference
    // is written without a minus sign.
    const TwoNumbers cases[] = {
        {"0.45", "0.09", "0.54", "0.36", "0.0405", 1},
        {"0.09", "0.45", "0.54", "-0.36", "0.0405", -1},
        {"999.99", "0.01", "1000.00", "999.98", "9.9999", 1},
        {"-1.5", "2.5", "1.0", "-4.0", "-3.75", -1},
        {"-1.5", "-2.5", "-4.0", "1.0", "3.75", 1},
        {"0.54", "0.540", "1.080", "0.000", "0.29160", 0},
        {"3", "0.22", "3.22", "2.78", "0.66", 1},
        {"-0.3", "0.3", "0.0", "-0.6", "-0.09", -1},
        {"123456789012345678901234567890", "1", "123456789012345678901234567891",
         "123456789012345678901234567889", "123456789012345678901234567890", 1},
    };
    for (const TwoNumbers &c : cases) {
        const DecimalText a = Number(c.a);
        const DecimalText b = Number(c.b);
        EXPECT_EQ(Text(SumOf(a, b)), QLatin1String(c.sum)) << c.a << " + " << c.b;
        EXPECT_EQ(Text(DifferenceOf(a, b)), QLatin1String(c.difference)) << c.a << " - " << c.b;
        EXPECT_EQ(Text(ProductOf(a, b)), QLatin1String(c.product)) << c.a << " x " << c.b;
        EXPECT_EQ(CompareNumbers(a, b), c.order) << c.a << " against " << c.b;
    }
}

struct Division
{
    const char *dividend;
    const char *divisor;
    int decimals;
    const char *quotient; // nullptr: none
};

TEST(DecimalArithmeticTest, AQuotientRoundsHalfAwayFromZero)
{
    // The quotient is rounded on the digit after the last one kept. 2 / 3 to no places is
    // 0.666..., which gives 1; 0.5 gives 1 and 0.49 gives 0. A zero result carries no minus sign,
    // and a zero divisor gives no quotient however it is written.
    const Division cases[] = {
        // 3.28 / 12.80 x 100 = 25.625, which a double holds as 25.624999...
        {"328", "12.80", 2, "25.63"},
        {"-328", "12.80", 2, "-25.63"},
        {"328", "-12.80", 3, "-25.625"},
        {"1", "3", 4, "0.3333"},
        {"2", "3", 0, "1"},
        {"0.5", "1", 0, "1"},
        {"0.49", "1", 0, "0"},
        {"0.001", "1000", 2, "0.00"},
        {"0", "-3", 2, "0.00"},
        {"1", "0.000000001", 0, "1000000000"},
        {"5", "0", 2, nullptr},
        {"5", "0.00", 2, nullptr},
    };
    for (const Division &c : cases) {
        const std::optional<DecimalText> quotient =
            QuotientOf(Number(c.dividend), Number(c.divisor), c.decimals);
        // Cases that expect no quotient only check that none is returned.
        if (!c.quotient) {
            EXPECT_FALSE(quotient.has_value()) << c.dividend << " / " << c.divisor;
            continue;
        }
        ASSERT_TRUE(quotient.has_value()) << c.dividend << " / " << c.divisor;
        EXPECT_EQ(Text(*quotient), QLatin1String(c.quotient)) << c.dividend << " / " << c.divisor;
    }
}

} // namespace
