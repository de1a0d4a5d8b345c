/*
 * Panel answers RunChecks with a FieldState for each field, passing unless the field is named in
 * its map, so a test makes exactly the fields it names fail. The kind table gives, per kind, the
 * fields checked, their order and their texts, and failingTexts is compared against it one field
 * at a time and all at once. Fails is driven directly with one Check and one state per case, and a
 * recording lambda shows which Check each field is read for.
 */
#include "worklist/SaveChecks.h"
#include "components/WorklistData.h"

#include <gtest/gtest.h>

#include <map>

// The checks before a save, run without the screen: each kind's fields in their order, each
// failure with its text.

namespace {

using namespace SaveChecks;

// A panel whose fields all pass, with the fields named failing.
class Panel
{
public:
    explicit Panel(std::map<Field, FieldState> failing = {}) : m_failing(std::move(failing)) {}

    // The Check argument is ignored, so a named field answers with the same state whichever check
    // reads it.
    FieldState operator()(Field field, Check) const
    {
        const auto it = m_failing.find(field);
        if (it != m_failing.end())
            return it->second;
        // Text "12", nothing ticked, a choice made and the text read: the cases below show such a
        // state passing the cup, required, list and birth date checks.
        return {QStringLiteral("12"), false, true, true};
    }

private:
    std::map<Field, FieldState> m_failing;
};

// No text and no choice, but read: this fails the cup, required and list checks, yet passes an
// unticked dilution and a birth date or range left empty.
const FieldState Empty{QString(), false, false, true};

struct KindCase
{
    qint32 lKind;
    std::vector<std::pair<Field, qint32>> fields; // in the order they are checked
};

const KindCase KindCases[] = {
    {WorklistKind::Patient, {{Field::PatientCup, 476}, {Field::PatientAccession, 33}}},
    {WorklistKind::Control,
     {{Field::ControlCup, 476},
      {Field::ControlName, 135},
      {Field::ControlLot, 133},
      {Field::ControlLevel, 129}}},
    {WorklistKind::Adjustor,
     {{Field::AdjustorCup, 476},
      {Field::AdjustorTest, 539},
      {Field::AdjustorKitLot, 286},
      {Field::AdjustorLevel, 61}}},
    {WorklistKind::Verifier,
     {{Field::VerifierCup, 476},
      {Field::VerifierAccession, 33},
      {Field::VerifierLot, 603},
      {Field::VerifierLevel, 600}}},
};

TEST(SaveChecks, EachKindListsEveryFailingFieldInItsOrder)
{
    for (const KindCase &c : KindCases) {
        SCOPED_TRACE(c.lKind);
        // With nothing failing the list is empty, so every text found below comes from the field
        // made to fail.
        EXPECT_TRUE(RunChecks(c.lKind, Panel()).failingTexts.isEmpty());
        std::map<Field, FieldState> all;
        QList<qint32> expected;
        for (const auto &[field, lText] : c.fields) {
            // One field failing alone must give exactly its own text, so no field's failure hides
            // or adds another.
            const Result alone = RunChecks(c.lKind, Panel({{field, Empty}}));
            EXPECT_EQ(alone.failingTexts, QList<qint32>{lText});
            all[field] = Empty;
            expected.append(lText);
        }
        // All fields failing together list one text each in table order, e.g. Control gives {476,
        // 135, 133, 129}; checking goes on after the first failure.
        EXPECT_EQ(RunChecks(c.lKind, Panel(all)).failingTexts, expected);
    }
    // Another kind has no checks.
    EXPECT_TRUE(RunChecks(0, Panel({{Field::PatientCup, Empty}})).failingTexts.isEmpty());
}

struct FailCase
{
    const char *name;
    Check check;
    FieldState state;
    bool bFails;
};

// The pairs give the rules: the cup is judged by its value, so "0" and "000" fail like empty; a
// dilution is checked only when ticked; Required fails only on empty text, so one space passes; a
// list needs the choice flag; birth date and range fail only when text is present but not read.
const FailCase FailCases[] = {
    {"cup empty", Check::CupNumber, {QString(), false, false, true}, true},
    {"cup 0", Check::CupNumber, {QStringLiteral("0"), false, false, true}, true},
    {"cup 000", Check::CupNumber, {QStringLiteral("000"), false, false, true}, true},
    {"cup 12", Check::CupNumber, {QStringLiteral("12"), false, false, true}, false},
    {"dilution 0, ticked", Check::Dilution, {QStringLiteral("0"), true, false, true}, true},
    {"dilution empty, ticked", Check::Dilution, {QString(), true, false, true}, true},
    {"dilution 0, not ticked", Check::Dilution, {QStringLiteral("0"), false, false, true}, false},
    {"dilution 4, ticked", Check::Dilution, {QStringLiteral("4"), true, false, true}, false},
    {"required empty", Check::Required, {QString(), false, false, true}, true},
    {"required blank", Check::Required, {QStringLiteral(" "), false, false, true}, false},
    {"list without a choice", Check::Chosen, {QString(), false, false, true}, true},
    {"list with a choice", Check::Chosen, {QString(), false, true, true}, false},
    {"birth date unreadable",
     Check::BirthDate,
     {QStringLiteral("31/31"), false, false, false},
     true},
    {"birth date empty", Check::BirthDate, {QString(), false, false, false}, false},
    {"birth date read", Check::BirthDate, {QStringLiteral("1/2/1990"), false, false, true}, false},
    {"range unreadable", Check::Range, {QStringLiteral("1..2"), false, false, false}, true},
    {"range empty", Check::Range, {QString(), false, false, false}, false},
};

TEST(SaveChecks, EachCheckFailsOnItsOwnCondition)
{
    for (const FailCase &c : FailCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Fails(c.check, c.state), c.bFails);
    }
}

TEST(SaveChecks, OptionalFieldsFailOnlyWhenTypedAndUnreadable)
{
    const FieldState unreadable{QStringLiteral("x"), false, false, false};
    const FieldState ticked{QString(), true, false, true};

    // A ticked dilution with no text and an unreadable birth date fail together, the dilution's
    // 328 listed before the birth date's 95.
    EXPECT_EQ(RunChecks(WorklistKind::Patient, Panel({{Field::PatientDilution, ticked},
                                                      {Field::PatientBirth, unreadable}}))
                  .failingTexts,
              (QList<qint32>{328, 95}));

    const Result ranges =
        RunChecks(WorklistKind::Verifier, Panel({{Field::VerifierHighRange, unreadable}}));
    EXPECT_EQ(ranges.failingTexts, QList<qint32>{599});
    // An unreadable high range both adds 599 and clears bRangesRead, which stays true when every
    // field passes.
    EXPECT_FALSE(ranges.bRangesRead);
    EXPECT_TRUE(RunChecks(WorklistKind::Verifier, Panel()).bRangesRead);
    // A birth date that does not read leaves the ranges alone.
    EXPECT_TRUE(
        RunChecks(WorklistKind::Patient, Panel({{Field::PatientBirth, unreadable}})).bRangesRead);
}

// The check a field is read for: a date or a number is read only for its own check.
TEST(SaveChecks, DatesAndNumbersAreReadForTheirOwnChecksOnly)
{
    std::map<Field, Check> asked;
    // Records the Check each field was read for and answers a passing state, so RunChecks accepts
    // any callable of this shape, not only Panel.
    const auto read = [&asked](Field field, Check check) {
        asked[field] = check;
        return FieldState{QStringLiteral("12"), false, true, true};
    };
    RunChecks(WorklistKind::Patient, read);
    RunChecks(WorklistKind::Verifier, read);
    EXPECT_EQ(asked.at(Field::PatientBirth), Check::BirthDate);
    EXPECT_EQ(asked.at(Field::VerifierLowRange), Check::Range);
    EXPECT_EQ(asked.at(Field::VerifierHighRange), Check::Range);
    EXPECT_EQ(asked.at(Field::PatientCup), Check::CupNumber);
    EXPECT_EQ(asked.at(Field::PatientDilution), Check::Dilution);
}

} // namespace
