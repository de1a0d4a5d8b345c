/*
 * Tests the row-text helpers of the LIS list: ShownFlags trims a comma-separated flag list to
 * whole flags within eleven characters, CupText pads cup numbers to three digits, and
 * StatusTextNumber maps a result status to a dialog text number.
 */
#include "lis/LISRowTexts.h"

#include <gtest/gtest.h>

using namespace LISRowTexts;

namespace {

struct FlagsCase
{
    const char *name;
    const char *flags;
    const char *shown;
};

void PrintTo(const FlagsCase &c, std::ostream *out)
{
    *out << c.name;
}

class ShownFlagsTest : public testing::TestWithParam<FlagsCase>
{};

TEST_P(ShownFlagsTest, KeepsWholeFlagsWithinTheWidth)
{
    EXPECT_EQ(ShownFlags(QString::fromLatin1(GetParam().flags)),
              QString::fromLatin1(GetParam().shown));
}

// Worked case: the first eleven characters of "H,D,HEMOLYSED,X" are "H,D,HEMOLYS", which ends
// inside a flag, so the text is cut back to the last comma and reads "H,D". With no comma in
// reach, the eleven characters stay as they are.
INSTANTIATE_TEST_SUITE_P(
    Flags, ShownFlagsTest,
    testing::Values(FlagsCase{"empty", "", ""},
                    FlagsCase{"exactlyEleven", "H,D,HEM,LIP", "H,D,HEM,LIP"},
                    FlagsCase{"cutAtLastComma", "H,L,HEM,LIP,ICT", "H,L,HEM,LIP"},
                    FlagsCase{"cutTwice", "H,D,HEMOLYSED,X", "H,D"},
                    // One flag longer than the width: it is cut, and reading goes on.
                    FlagsCase{"noComma", "HEMOLYSEDSAMPLE", "HEMOLYSEDSA"},
                    FlagsCase{"longFirstFlag", "HEMOLYSEDSAMPLE,D", "HEMOLYSEDSA"}),
    [](const testing::TestParamInfo<FlagsCase> &info) { return std::string(info.param.name); });

TEST(LISRowTextsTest, CupsHaveThreeDigits)
{
    EXPECT_EQ(CupText(7), QStringLiteral("007"));
    EXPECT_EQ(CupText(42), QStringLiteral("042"));
    EXPECT_EQ(CupText(123), QStringLiteral("123"));
    EXPECT_EQ(CupText(0), QStringLiteral("000"));
}

TEST(LISRowTextsTest, StatusesShareTextsAndUnknownOnesReadInvalid)
{
    // Statuses 2 and 3 share one text, while 19 and 45 both give 275, the number this test treats
    // as the invalid text.
    EXPECT_EQ(StatusTextNumber(2), StatusTextNumber(3));
    EXPECT_EQ(StatusTextNumber(20), 460);
    EXPECT_EQ(StatusTextNumber(33), 537);
    EXPECT_EQ(StatusTextNumber(19), 275);
    EXPECT_EQ(StatusTextNumber(45), 275);
}

} // namespace
