/*
 * Checks BarcodeSteps::Decide, which returns a Step saying what the form should do after a barcode
 * is read. Its inputs are the box the code went into (0 the adjustor box, 1 to 3 the kit boxes),
 * whether Enter was pressed or the box was left, that box's text, the adjustor box's text and the
 * bits of kit boxes already accepted. The kit library is a callback, so each case sees whether
 * Decide asked it and what it answered. The table drives each box through acceptance, refusal,
 * length and order rules. Separate tests cover the extra beep, starting a new kit and an expired
 * kit.
 */
#include "kits/BarcodeSteps.h"
#include "components/KitData.h"

#include <gtest/gtest.h>

namespace {

using namespace BarcodeSteps;

// Adjustor15 has the 15 characters the adjustor box accepts, and the cases cut it to 14 to make it
// too short. Kit12 has 12 characters, which a kit box checks, while 13 is refused before the
// library is asked.
const QString Adjustor15 = QStringLiteral("TSH-20700312251");
const QString Kit12 = QStringLiteral("207271130125");

// bits and addBit use 1 for kit box 1, 2 for box 2 and 4 for box 3, so 7 means all three boxes are
// accepted. A focusTo of -1 means focus stays where it is.
struct StepCase
{
    const char *name;
    qint16 position;
    bool enter;
    QString box;
    QString adjustorBox;
    quint8 bits;
    qint32 answer; // what the kit library answers; -1: it must not be asked
    // Expected.
    qint32 refusal;
    bool restore;
    bool clearKitBoxes;
    bool resetBits;
    quint8 addBit;
    qint16 focusTo;
    bool startOver;
    bool registerKit;
};

void PrintTo(const StepCase &c, std::ostream *out)
{
    *out << c.name;
}

class BarcodeStepTable : public ::testing::TestWithParam<StepCase>
{};

TEST_P(BarcodeStepTable, TakesTheFirstStepThatApplies)
{
    const StepCase &c = GetParam();
    // Set only if Decide calls the library, so a case that must not reach the library fails on the
    // next expectation.
    bool asked = false;
    const Step step =
        Decide(c.position, c.enter, c.box, c.adjustorBox, c.bits, [&](const QString &) {
            asked = true;
            return c.answer;
        });
    // step.checked must be true exactly when the library was asked, which ties the step's own flag
    // to the callback actually running.
    EXPECT_EQ(asked, c.answer >= 0);
    EXPECT_EQ(step.checked, c.answer >= 0);
    EXPECT_EQ(step.refusalText, c.refusal);
    EXPECT_EQ(step.restoreCode, c.restore);
    EXPECT_EQ(step.clearKitBoxes, c.clearKitBoxes);
    EXPECT_EQ(step.resetBits, c.resetBits);
    EXPECT_EQ(step.addBit, c.addBit);
    EXPECT_EQ(step.focusTo, c.focusTo);
    EXPECT_EQ(step.startOver, c.startOver);
    EXPECT_EQ(step.registerKit, c.registerKit);
}

// A negative answer marks a case in which Decide must decide from the text, bits and adjustor box
// alone.
constexpr qint32 NotAsked = -1;
constexpr qint32 Ok = KitBarcodeResult::Accepted;
constexpr qint32 Bad = KitBarcodeResult::Refused;
constexpr qint32 Again = KitBarcodeResult::StartAgain;
constexpr qint32 Other = KitBarcodeResult::OtherKit;

// Decide applies the first rule that fits. A too short or empty adjustor code on Enter clears the
// kit boxes and their bits and refocuses box 0. The same short code on leaving clears the boxes
// but keeps the bits, and an empty box on leaving does nothing. Box 1 needs a 15-character
// adjustor text and box 3 needs bit 2. An already accepted box restores its code. Only box 1 turns
// StartAgain into a restart. Acceptance moves focus 1 to 2 to 3 to 1, unless the added bit
// completes 7, in which case the kit is registered and focus stays.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BarcodeStepTable,
    ::testing::Values(
        // The adjustor box.
        StepCase{"AdjustorAcceptedOnEnter",
                 0,
                 true,
                 Adjustor15,
                 {},
                 3,
                 Ok,
                 0,
                 false,
                 true,
                 true,
                 0,
                 1,
                 false,
                 false},
        StepCase{"AdjustorAcceptedOnLeave",
                 0,
                 false,
                 Adjustor15,
                 {},
                 3,
                 Ok,
                 0,
                 false,
                 true,
                 true,
                 0,
                 -1,
                 false,
                 false},
        StepCase{"AdjustorBlanksTrimmed",
                 0,
                 true,
                 QStringLiteral("  ") + Adjustor15,
                 {},
                 0,
                 Ok,
                 0,
                 false,
                 true,
                 true,
                 0,
                 1,
                 false,
                 false},
        StepCase{"AdjustorFourteenOnEnter",
                 0,
                 true,
                 Adjustor15.left(14),
                 {},
                 5,
                 NotAsked,
                 AdjustorLengthText,
                 false,
                 true,
                 true,
                 0,
                 0,
                 false,
                 false},
        StepCase{"AdjustorFourteenOnLeaveKeepsBits",
                 0,
                 false,
                 Adjustor15.left(14),
                 {},
                 5,
                 NotAsked,
                 AdjustorLengthText,
                 false,
                 true,
                 false,
                 0,
                 -1,
                 false,
                 false},
        StepCase{"EmptyAdjustorOnLeave",
                 0,
                 false,
                 {},
                 {},
                 0,
                 NotAsked,
                 0,
                 false,
                 false,
                 false,
                 0,
                 -1,
                 false,
                 false},
        StepCase{"EmptyAdjustorOnEnter",
                 0,
                 true,
                 {},
                 {},
                 0,
                 NotAsked,
                 AdjustorLengthText,
                 false,
                 true,
                 true,
                 0,
                 0,
                 false,
                 false},
        StepCase{"AdjustorRefused",
                 0,
                 true,
                 Adjustor15,
                 {},
                 0,
                 Bad,
                 RefusedText,
                 false,
                 false,
                 false,
                 0,
                 -1,
                 false,
                 false},
        // An unknown answer must not leave the code standing in for an accepted one.
        StepCase{"AdjustorUnknownAnswerRefused",
                 0,
                 true,
                 Adjustor15,
                 {},
                 0,
                 7,
                 RefusedText,
                 false,
                 false,
                 false,
                 0,
                 -1,
                 false,
                 false},
        // Kit box 1.
        StepCase{"Kit1Accepted", 1, true, Kit12, Adjustor15, 0, Ok, 0, false, false, false, 1, 2,
                 false, false},
        StepCase{"Kit1WithoutAdjustorText", 1, true, Kit12, Adjustor15.left(14), 0, NotAsked,
                 PreconditionText, false, false, false, 0, -1, false, false},
        StepCase{"Kit1AlreadyAccepted", 1, true, Kit12, Adjustor15, 1, NotAsked,
                 AlreadyAcceptedText, true, false, false, 0, -1, false, false},
        StepCase{"Kit1StartAgain", 1, true, Kit12, Adjustor15, 2, Again, StartAgainText, false,
                 false, false, 0, -1, true, false},
        StepCase{"Kit1OtherAnswer", 1, true, Kit12, Adjustor15, 0, Other, KitCodeText, false, false,
                 false, 0, -1, false, false},
        StepCase{"Kit1CompletesKit", 1, false, Kit12, Adjustor15, 6, Ok, 0, false, false, false, 1,
                 -1, false, true},
        StepCase{"Kit1EmptyOnEnter",
                 1,
                 true,
                 {},
                 Adjustor15,
                 0,
                 NotAsked,
                 KitCodeText,
                 false,
                 false,
                 false,
                 0,
                 -1,
                 false,
                 false},
        StepCase{"Kit1EmptyOnLeave",
                 1,
                 false,
                 {},
                 Adjustor15,
                 0,
                 NotAsked,
                 0,
                 false,
                 false,
                 false,
                 0,
                 -1,
                 false,
                 false},
        // Kit box 2 needs nothing before it.
        StepCase{"Kit2AcceptedAlone",
                 2,
                 true,
                 Kit12,
                 {},
                 0,
                 Ok,
                 0,
                 false,
                 false,
                 false,
                 2,
                 3,
                 false,
                 false},
        StepCase{"Kit2StartAgainIsRefused",
                 2,
                 true,
                 Kit12,
                 {},
                 0,
                 Again,
                 KitCodeText,
                 false,
                 false,
                 false,
                 0,
                 -1,
                 false,
                 false},
        StepCase{"Kit2AlreadyAcceptedOnLeave",
                 2,
                 false,
                 Kit12,
                 {},
                 2,
                 NotAsked,
                 AlreadyAcceptedText,
                 true,
                 false,
                 false,
                 0,
                 -1,
                 false,
                 false},
        // Kit box 3 needs box 2; its text is not trimmed.
        StepCase{"Kit3BeforeKit2", 3, true, Kit12, Adjustor15, 1, NotAsked, PreconditionText, false,
                 false, false, 0, -1, false, false},
        StepCase{"Kit3TrailingBlank", 3, true, Kit12.left(11) + QLatin1Char(' '), Adjustor15, 2,
                 Bad, RefusedText, false, false, false, 0, -1, false, false},
        StepCase{"Kit3ThirteenWithBlank", 3, true, Kit12 + QLatin1Char(' '), Adjustor15, 2,
                 NotAsked, KitCodeText, false, false, false, 0, -1, false, false},
        StepCase{"Kit3AcceptedLeadsBackToBox1", 3, true, Kit12, Adjustor15, 2, Ok, 0, false, false,
                 false, 4, 1, false, false},
        StepCase{"Kit3CompletesKit", 3, true, Kit12, Adjustor15, 3, Ok, 0, false, false, false, 4,
                 -1, false, true}),
    [](const ::testing::TestParamInfo<StepCase> &info) { return info.param.name; });

// The second call is the same accepted box 2 checked on Enter, and the third is an accepted box 1
// on leaving. Neither gets the extra beep.
TEST(BarcodeSteps, LeaveCheckOfAnAcceptedKitCode2BeepsOnceMore)
{
    const auto never = [](const QString &) {
        return KitBarcodeResult::Accepted;
    };
    // Box 2 is already accepted (bits 2) and the box is left, which is the one combination
    // expected to beep again.
    EXPECT_TRUE(Decide(2, false, Kit12, {}, 2, never).extraBeep);
    EXPECT_FALSE(Decide(2, true, Kit12, {}, 2, never).extraBeep);
    EXPECT_FALSE(Decide(1, false, Kit12, Adjustor15, 1, never).extraBeep);
}

// Only an adjustor code the library accepts starts a new kit; a refused or short one, or a kit
// code, leaves the kit the library holds.
TEST(BarcodeSteps, OnlyAnAcceptedAdjustorCodeStartsANewKit)
{
    // Builds a library callback that always answers the given result, so one test can compare
    // answers.
    const auto answer = [](qint32 result) {
        return [result](const QString &) {
            return result;
        };
    };
    // bits 7 has every kit box accepted. An accepted adjustor code still starts a new kit, on
    // Enter or on leaving.
    EXPECT_TRUE(Decide(0, true, Adjustor15, {}, 7, answer(Ok)).newKit);
    EXPECT_TRUE(Decide(0, false, Adjustor15, {}, 7, answer(Ok)).newKit);
    EXPECT_FALSE(Decide(0, true, Adjustor15, {}, 7, answer(Bad)).newKit);
    // A 14-character code is turned away before the library is asked, so even an Accepted answer
    // cannot start a kit.
    EXPECT_FALSE(Decide(0, true, Adjustor15.left(14), {}, 7, answer(Ok)).newKit);
    // An accepted kit code in box 1 adds its bit to the current kit but never starts a new one.
    EXPECT_FALSE(Decide(1, true, Kit12, Adjustor15, 0, answer(Ok)).newKit);
}

// An expired kit ends the registration, however its kit code 1 was taken: no bit is added,
// every bit goes and the operator starts again at the adjustor box, told by a notice rather than
// a refusal in the box.
TEST(BarcodeSteps, AnExpiredKitEndsTheRegistrationAtTheAdjustorBox)
{
    const auto expired = [](const QString &) {
        return KitBarcodeResult::Expired;
    };
    for (const bool enter : {true, false}) {
        // bits 6 plus box 1 would complete the kit as in Kit1CompletesKit, yet Expired must stop
        // both the bit and the registration.
        const Step step = Decide(1, enter, Kit12, Adjustor15, 6, expired);
        EXPECT_TRUE(step.checked);
        EXPECT_TRUE(step.expiredKit);
        // The expired kit is reported through expiredKit rather than a refusal text in the box.
        EXPECT_EQ(step.refusalText, 0);
        EXPECT_EQ(step.addBit, 0);
        EXPECT_TRUE(step.resetBits);
        EXPECT_EQ(step.focusTo, 0);
        EXPECT_FALSE(step.registerKit);
    }
    // An Accepted answer in the same box, with no bits, leaves expiredKit false, so the flag
    // follows only the library's Expired answer.
    EXPECT_FALSE(Decide(1, true, Kit12, Adjustor15, 0, [](const QString &) {
                     return KitBarcodeResult::Accepted;
                 }).expiredKit);
}

} // namespace
