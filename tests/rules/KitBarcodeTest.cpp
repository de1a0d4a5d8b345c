/*
 * Checks the reading of kit barcodes. CodesFor writes an adjustor code and three kit codes from
 * KitValues. KitBarcodes::Read parses one code against the box it was scanned into, 0 for the
 * adjustor and 1 to 3 for the kit codes, and returns nothing when it refuses the code. The tests
 * read composed codes back to their fields, feed bad codes that must be refused, and check that
 * WhyRefused names the reason.
 */
#include "support/KitCodes.h"

#include "rules/KitBarcode.h"

#include <gtest/gtest.h>

namespace {

TEST(KitBarcode, ComposedCodesReadBackToTheirFields)
{
    KitValues values;
    values.test = QStringLiteral("B12");
    values.kitLot = 5;
    values.expiration = QDate(2031, 2, 28);
    values.lowCPS = 40000;
    values.highCPS = 1200;
    const KitCodeSet codes = CodesFor(values);
    ASSERT_EQ(codes.adjustor.size(), 15);
    EXPECT_TRUE(codes.adjustor.startsWith(QLatin1String("B12-005")));

    const std::optional<KitBarcode> adjustor = KitBarcodes::Read(codes.adjustor, 0);
    ASSERT_TRUE(adjustor);
    EXPECT_EQ(adjustor->testName, "B12");
    EXPECT_EQ(adjustor->kitLot, 5);
    // Fields not set in values, such as the adjustor lot and the intercept limit, come back as
    // CodesFor composed them.
    EXPECT_EQ(adjustor->adjustorLot, 312);
    EXPECT_EQ(adjustor->interceptLimit, 2500);
    const std::optional<KitBarcode> first = KitBarcodes::Read(codes.kit[0], 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->expiration, QDate(2031, 2, 28));
    EXPECT_EQ(first->model, 1);
    EXPECT_EQ(first->replicates, 3);
    const std::optional<KitBarcode> second = KitBarcodes::Read(codes.kit[1], 2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->testLot, 12);
    EXPECT_EQ(second->reagentLot, 34);
    EXPECT_EQ(second->slopeWindow, 20);
    const std::optional<KitBarcode> third = KitBarcodes::Read(codes.kit[2], 3);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->lowCPS, 40000);
    EXPECT_EQ(third->highCPS, 1200);
    // Each of the three kit codes carries the kit lot.
    for (const std::optional<KitBarcode> &code : {first, second, third})
        EXPECT_EQ(code->kitLot, 5);
}

struct BadCode
{
    const char *name;
    QString code; // "" before its check digit is put on, see Refused
    qint16 position;
    bool recheck; // give the code a right check digit, so only its content is wrong
};

void PrintTo(const BadCode &c, std::ostream *out)
{
    *out << c.name;
}

class RefusedCodes : public ::testing::TestWithParam<BadCode>
{};

TEST_P(RefusedCodes, ReadNothing)
{
    const BadCode &c = GetParam();
    QString code = c.code;
    // Replaces the last character with the check digit computed for this position over the rest. A
    // recheck case is therefore refused for its content alone.
    if (c.recheck)
        code = code.left(code.size() - 1) +
               KitBarcodes::CheckDigit(c.position, QStringView(code).left(code.size() - 1));
    EXPECT_FALSE(KitBarcodes::Read(code, c.position)) << qPrintable(code);
}

// Codes for default values, the base from which the bad codes are changed.
const KitCodeSet Good = CodesFor(KitValues{});

// The index at must lie inside the code.
QString WithChar(const QString &code, qsizetype at, QChar c)
{
    QString changed = code;
    changed[at] = c;
    return changed;
}

// WrongCheckDigit flips the adjustor's last character between '0' and '1', so it always differs.
// The box cases pass a kit code with its own right check digit, yet it is refused in another box,
// because CheckDigit takes the position.
INSTANTIATE_TEST_SUITE_P(
    Codes, RefusedCodes,
    ::testing::Values(
        BadCode{"WrongCheckDigit",
                WithChar(Good.adjustor, 14, QLatin1Char(Good.adjustor.at(14) == u'0' ? '1' : '0')),
                0, false},
        // The same characters in another box fail the check.
        BadCode{"KitCode1InBox2", Good.kit[0], 2, false},
        BadCode{"KitCode3InBox1", Good.kit[2], 1, false},
        BadCode{"TooShort", Good.kit[1].left(11), 2, false},
        BadCode{"LowerCaseTest", WithChar(Good.adjustor, 0, QLatin1Char('t')), 0, true},
        BadCode{"PaddingInsideTestCode", QStringLiteral("T-H-2070031225x"), 0, true},
        BadCode{"NoTestCode", QStringLiteral("----2070031225x"), 0, true},
        BadCode{"KitLotZero",
                WithChar(WithChar(WithChar(Good.kit[1], 0, QLatin1Char('0')), 1, QLatin1Char('0')),
                         2, QLatin1Char('0')),
                2, true},
        BadCode{"AdjustorLotAboveRange", QStringLiteral("TSH-2073276825x"), 0, true},
        BadCode{"NoSuchDay", QStringLiteral("20727023013x"), 1, true},
        BadCode{"ModelFive", QStringLiteral("20727113053x"), 1, true},
        BadCode{"FiveReplicates", QStringLiteral("20727113015x"), 1, true},
        BadCode{"SlopeWindowAbove50", QStringLiteral("20701203451x"), 2, true},
        BadCode{"NoLowCounts", QStringLiteral("20700004806x"), 3, true},
        BadCode{"LetterInCounts", QStringLiteral("2070066A806x"), 3, true}),
    [](const ::testing::TestParamInfo<BadCode> &info) { return info.param.name; });

// Why a code is refused, so the operator is told what to do: scan it into its own box, or scan
// it again after a misread.
TEST(KitBarcode, ARefusalSaysWhenTheCodeIsAnotherBoxsOrItsCheckDigitIsWrong)
{
    // Flips the last character between '0' and '1', so it always differs from what was composed.
    const auto misread = [](const QString &code) {
        return WithChar(code, code.size() - 1, QLatin1Char(code.back() == u'0' ? '1' : '0'));
    };
    // Appends the right check digit for the position, so only the content can be wrong.
    const auto checked = [](const QString &body, qint16 position) {
        return body + KitBarcodes::CheckDigit(position, body);
    };
    struct Case
    {
        const char *name;
        QString code;
        qint16 position;
        qint32 why;
    };
    // A kit code in another kit box, or in the adjustor box, is named by its own box. The adjustor
    // code in a kit box, a code with a foreign character, and bad content behind a right check
    // digit are only Refused. A wrong check digit alone gives BadCheckDigit.
    const Case cases[] = {
        {"KitCode1InBox2", Good.kit[0], 2, KitBarcodeResult::CodeOfBox(1)},
        {"KitCode3InBox1", Good.kit[2], 1, KitBarcodeResult::CodeOfBox(3)},
        {"KitCode2InBox3", Good.kit[1], 3, KitBarcodeResult::CodeOfBox(2)},
        {"MisreadKitCode2", misread(Good.kit[1]), 2, KitBarcodeResult::BadCheckDigit},
        {"MisreadAdjustor", misread(Good.adjustor), 0, KitBarcodeResult::BadCheckDigit},
        {"KitCodeInAdjustorBox", Good.kit[0], 0, KitBarcodeResult::CodeOfBox(1)},
        {"AdjustorInBox1", Good.adjustor, 1, KitBarcodeResult::Refused},
        {"ForeignCharacter", WithChar(Good.kit[1], 4, QLatin1Char('x')), 2,
         KitBarcodeResult::Refused},
        {"RightCheckDigitNoSuchDay", checked(QStringLiteral("20727023013"), 1), 1,
         KitBarcodeResult::Refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The assertion stops the test at the first case that reads, and the trace names that
        // case.
        ASSERT_FALSE(KitBarcodes::Read(c.code, c.position));
        EXPECT_EQ(KitBarcodes::WhyRefused(c.code, c.position), c.why);
    }
}

} // namespace
