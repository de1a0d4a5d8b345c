/*
 * Tests InstrumentMessage::Parse on instrument lines: the keyword and its route, positional
 * values, named fields read as numbers, text, dates or kit lots, and quoted values. Lines it
 * cannot read must throw ComError MessageNotUnderstood, with a description naming the reason.
 * RouteOf and KeywordOf are checked on bare text.
 */
#include "platform/instrument/InstrumentMessage.h"
#include "components/InstrumentLink.h"

#include <gtest/gtest.h>

namespace {

TEST(InstrumentMessageTest, ReadsPositionalValuesAndTypedFields)
{
    const InstrumentMessage reagent = InstrumentMessage::Parse(
        "REAGENT 3 TEST=12 NAME=T4 COLOR=0xFF00 LOT1=4711/12/305/88 TESTS=-1");
    EXPECT_EQ(reagent.Keyword(), "REAGENT");
    EXPECT_EQ(reagent.MessageRoute(), InstrumentMessage::Route::Status);
    EXPECT_EQ(reagent.IntArg(0), 3);
    // A value written with 0x is read as hexadecimal.
    EXPECT_EQ(reagent.Int("COLOR", 0), 0xFF00);
    EXPECT_EQ(reagent.Int("TESTS", 0), -1);
    EXPECT_EQ(reagent.Int("SEV", 7), 7) << "an absent field reads as its default";
    // The four slash-separated parts map in order: 4711 to KitID, 12 to ReagentLot, 305 to
    // AssayLot and 88 to KitLot.
    const ReagentLotItem lot = reagent.Lot("LOT1");
    EXPECT_EQ(lot.KitID, 4711);
    EXPECT_EQ(lot.ReagentLot, 12);
    EXPECT_EQ(lot.AssayLot, 305);
    EXPECT_EQ(lot.KitLot, 88);
    // A missing lot field gives a lot whose KitID is 0.
    EXPECT_EQ(reagent.Lot("LOT2").KitID, 0);
}

TEST(InstrumentMessageTest, QuotedValuesKeepTheirBlanksAndRestTakesTheLineEnd)
{
    const InstrumentMessage sample =
        InstrumentMessage::Parse("SAMPLE 9 LAST=\"van Dyke\" CUP=4 FIRST=Ann STATUS=10");
    // The quotes are removed and the blank inside the value is kept.
    EXPECT_EQ(sample.Text("LAST"), "van Dyke");
    EXPECT_EQ(sample.Text("FIRST"), "Ann");
    EXPECT_EQ(sample.Text("ACC"), "");

    const InstrumentMessage fault = InstrumentMessage::Parse("ERROR 17   Probe blocked at  A");
    EXPECT_EQ(fault.MessageRoute(), InstrumentMessage::Route::Service);
    EXPECT_EQ(fault.IntArg(0), 17);
    // The last argument runs to the line's end: the blanks between words inside it are kept, while
    // the run of blanks before it is not.
    EXPECT_EQ(fault.Arg(1), "Probe blocked at  A");

    // A text to the line's end may stand in quotes, as any value with blanks; a quote inside
    // is the text's own.
    const std::pair<const char *, const char *> rests[] = {
        {"ERROR 17 \"Probe blocked at  A\"", "Probe blocked at  A"},
        {"MSG \"PRIME step 1: fill\"", "PRIME step 1: fill"},
        {"MSG 'PRIME' \"step\" 2", "'PRIME' \"step\" 2"},
        {"MSG \"a\"b\"", "\"a\"b\""},
    };
    // Enclosing quotes are dropped only when they wrap the whole text; with a quote inside, as in
    // "a"b", the text is kept exactly as given.
    for (const auto &[line, text] : rests) {
        const InstrumentMessage message = InstrumentMessage::Parse(QString::fromUtf8(line));
        // ERROR has its number at position 0 and its text at position 1; MSG has its text at
        // position 0.
        EXPECT_EQ(message.Arg(message.Keyword() == "ERROR" ? 1 : 0), QString::fromUtf8(text))
            << line;
    }
}

TEST(InstrumentMessageTest, DatesWithAndWithoutTime)
{
    const InstrumentMessage kit =
        InstrumentMessage::Parse("KIT 5 MODE=13 EXP=2025-06-30 LASTADJ=2024-03-01T23:00");
    // A date without a time reads as midnight of that day.
    EXPECT_EQ(kit.Date("EXP"), QDateTime(QDate(2025, 6, 30), QTime(0, 0)));
    EXPECT_EQ(kit.Date("LASTADJ"), QDateTime(QDate(2024, 3, 1), QTime(23, 0)));
    EXPECT_TRUE(kit.Date("DUE").isNull());
}

struct BadMessage
{
    const char *line;
    const char *reasonPart;
};

void PrintTo(const BadMessage &testCase, std::ostream *out)
{
    *out << testCase.line;
}

class InstrumentMessageRefusalTest : public ::testing::TestWithParam<BadMessage>
{};

// Each line must be refused with MessageNotUnderstood, and the description must contain the case's
// reason text.
TEST_P(InstrumentMessageRefusalTest, RefusesWithAReason)
{
    try {
        InstrumentMessage::Parse(QString::fromUtf8(GetParam().line));
        FAIL() << "parsed: " << GetParam().line;
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::MessageNotUnderstood);
        EXPECT_TRUE(error.description().contains(QString::fromUtf8(GetParam().reasonPart)))
            << error.description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InstrumentMessageRefusalTest,
    ::testing::Values(
        BadMessage{"   ", "empty"}, BadMessage{"HELLO world", "no message \"HELLO\""},
        BadMessage{"ADVANCE", "missing value 1"},
        BadMessage{"REAGENT x TEST=1 NAME=T4 COLOR=1 LOT1=1/2/3/4",
                   "whole number from 1 to 12, not \"x\""},
        BadMessage{"REAGENT 3 NAME=T4 COLOR=1 LOT1=1/2/3/4", "needs the field TEST"},
        BadMessage{"REAGENT 3 TEST=1 NAME=T4 COLOR=1 LOT1=1/2/3", "kit/reagent lot"},
        BadMessage{"TEMP REAGENT=8 MAIN=37 LUM=37 AMBSYS=24 AMBELEC=30 FAN=1", "no field FAN"},
        BadMessage{"TEMP REAGENT=8 MAIN=warm LUM=37 AMBSYS=24 AMBELEC=30", "a number"},
        BadMessage{"PMT AVG=1 AVG=2 DEC=3 DARK=4", "AVG is given twice"},
        BadMessage{"PLACE SIDE 1 T1", "LOADCHAIN, CAROUSEL or LUM"},
        BadMessage{"REMOVE LUM 3 now", "no place for \"now\""},
        BadMessage{"SAMPLE 9 CUP=4 STATUS=10 LAST=\"van Dyke", "not closed"},
        BadMessage{"SAMPLE 9 CUP=4 STATUS=10 LAST=van\"Dyke\"", "misplaced quote"},
        BadMessage{"CYCLE 40000", "-32768 to 32767"}, BadMessage{"TUBE T1 ISCUP=2", "0 or 1"},
        BadMessage{"KIT 5 MODE=1 EXP=31/12/2024", "a date"},
        BadMessage{"PMT AVG=99999999999 DEC=1 DARK=1", "whole number"},
        BadMessage{"RESULT CUP=1 ACC=A TEST=T RESULT=1 SAMPLE=1.5", "whole number"}));

TEST(InstrumentMessageTest, RoutesKnownKeywordsOnly)
{
    // Keyword lookup is case-sensitive, and ACK has no route at all.
    EXPECT_EQ(InstrumentMessage::RouteOf("REFRESH"), InstrumentMessage::Route::Status);
    EXPECT_EQ(InstrumentMessage::RouteOf("DONE"), InstrumentMessage::Route::Service);
    EXPECT_FALSE(InstrumentMessage::RouteOf("ACK").has_value());
    EXPECT_FALSE(InstrumentMessage::RouteOf("refresh").has_value());
    // KeywordOf skips leading blanks and returns only the first word.
    EXPECT_EQ(InstrumentMessage::KeywordOf("  FILE 12 a b.hex"), "FILE");
}

} // namespace
