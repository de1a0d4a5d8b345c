/*
 * Runs table-driven checks of the pure field rules behind the control entry screen. They cover
 * which keys a number box takes under each number format, which fields count as missing and in
 * what order, and how the missing-fields warning is worded. They also cover the question and event
 * for a rule change, how level entries are padded and read back, and how limits, limit values and
 * expirations are judged. Each parameterised suite names its cases through PrintTo and a name
 * generator, so a failure shows the case name. No database or screen is involved.
 */
#include "qc/QCFieldRules.h"

#include "components/QCEntryErrors.h"

#include <gtest/gtest.h>

namespace {

// One keystroke: the key as a character, the box's text before it, the number format in effect,
// and whether the key may pass.
struct KeyCase
{
    const char *name;
    char key;
    const char *text;
    qint32 nNumberFormat;
    bool bAllowed;
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << c.name;
}

class NumberKeyTest : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(NumberKeyTest, OnlyDigitsAndOneDecimalSeparatorOfTheFormatPass)
{
    const KeyCase &c = GetParam();
    EXPECT_EQ(
        NumberKeyAllowed(static_cast<qint16>(c.key), QString::fromLatin1(c.text), c.nNumberFormat),
        c.bAllowed);
}

// Format 1 takes only '.' and format 2 only ',' as the decimal separator, and each only once;
// format 0 takes neither. Backspace passes even after a separator, while Enter, minus and letters
// are refused.
INSTANTIATE_TEST_SUITE_P(Cases, NumberKeyTest,
                         ::testing::Values(KeyCase{"digit", '7', "12", 1, true},
                                           KeyCase{"pointInFormat1", '.', "12", 1, true},
                                           KeyCase{"secondPoint", '.', "1.2", 1, false},
                                           KeyCase{"commaInFormat1", ',', "12", 1, false},
                                           KeyCase{"commaInFormat2", ',', "12", 2, true},
                                           KeyCase{"secondComma", ',', "1,2", 2, false},
                                           KeyCase{"pointInFormat2", '.', "12", 2, false},
                                           KeyCase{"pointInUnknownFormat", '.', "12", 0, false},
                                           KeyCase{"minus", '-', "", 1, false},
                                           KeyCase{"letter", 'e', "1", 1, false},
                                           KeyCase{"enter", '\r', "1", 1, false},
                                           KeyCase{"backspace", '\b', "1.2", 1, true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct FieldsCase
{
    const char *name;
    ControlEntryFields fields;
    QList<qint32> missing;
};

void PrintTo(const FieldsCase &c, std::ostream *out)
{
    *out << c.name;
}

// Every rule is met here, and the level is given in the blank-padded form that LevelEntry
// produces.
const ControlEntryFields Complete{"ABC", "L1",  "05/31/2031", "TSH", "            1",
                                  "5",   "0.5", "2",          "4",   "6"};

// Copies Complete and replaces one field through a pointer to member, so that each case breaks
// exactly one rule.
ControlEntryFields With(QString ControlEntryFields::*field, const QString &sText)
{
    ControlEntryFields fields = Complete;
    fields.*field = sText;
    return fields;
}

class MissingFieldsTest : public ::testing::TestWithParam<FieldsCase>
{};

TEST_P(MissingFieldsTest, EachFailingRuleNamesItsFieldInOrder)
{
    EXPECT_EQ(MissingFieldTexts(GetParam().fields), GetParam().missing);
}

// allEmpty lists one string number per field in field order. A minus sign fails only its own
// limit: -6 as the high limit gives 253, and 1- as the low limit gives 322.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingFieldsTest,
    ::testing::Values(
        FieldsCase{"complete", Complete, {}},
        FieldsCase{
            "allEmpty", ControlEntryFields{}, {135, 132, 226, 542, 301, 331, 483, 484, 322, 253}},
        FieldsCase{"highLimitMinus", With(&ControlEntryFields::highLimit, "-6"), {253}},
        FieldsCase{"lowLimitMinus", With(&ControlEntryFields::lowLimit, "1-"), {322}},
        // Blanks are text: only the empty text is missing.
        FieldsCase{"blankName", With(&ControlEntryFields::name, "   "), {}},
        FieldsCase{"noLevel", With(&ControlEntryFields::level, ""), {301}}),
    [](const auto &info) { return std::string(info.param.name); });

// The names are the labels' captions, named without the colon a label ends with.
TEST(MissingFieldsWarningTest, TheHeadingIsFollowedByTheNamesJoinedByCommas)
{
    // A trailing colon is stripped together with the blanks before it, e.g. "Mean :" becomes Mean,
    // while a colon inside a name such as S:D is kept.
    EXPECT_EQ(MissingFieldsWarning(QStringLiteral("Fill in:"), {"Name:", "Lot", "Mean :", "S:D"}),
              QStringLiteral("Fill in: Name, Lot, Mean, S:D"));
}

// A change of QC rule from nPrev to nNow, the four string numbers its question uses and the event
// it raises.
struct SchemeCase
{
    const char *name;
    qint32 nPrev;
    qint32 nNow;
    std::array<qint32, 4> texts;
    qint32 lEvent;
};

void PrintTo(const SchemeCase &c, std::ostream *out)
{
    *out << c.name;
}

class RuleChangeTest : public ::testing::TestWithParam<SchemeCase>
{};

TEST_P(RuleChangeTest, TheQuestionAndTheEventFollowTheKindOfChange)
{
    const SchemeCase &c = GetParam();
    EXPECT_EQ(RuleChangeTexts(c.nPrev, c.nNow), c.texts);
    EXPECT_EQ(RuleChangeEvent(c.nPrev, c.nNow), c.lEvent);
}

// A change from 0 to a rule is QCOn, from one rule to another is RuleChanged, and from a rule to 0
// is QCOff. Switching on and changing differ only in the first text; switching off shares only the
// last.
INSTANTIATE_TEST_SUITE_P(
    Cases, RuleChangeTest,
    ::testing::Values(
        SchemeCase{"switchedOn", 0, 3, {1444, 1445, 1446, 1447}, QCEntryError::QCOn},
        SchemeCase{"changed", 1, 2, {1448, 1445, 1446, 1447}, QCEntryError::RuleChanged},
        SchemeCase{"switchedOff", 2, 0, {1449, 1450, 1451, 1447}, QCEntryError::QCOff}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LevelEntryTest, EntriesSortByLevelAndReadBack)
{
    // Entries are padded with leading blanks, so they sort as text in level order. An empty entry
    // reads back as level 0.
    EXPECT_EQ(LevelEntry(3), QStringLiteral("            3"));
    EXPECT_EQ(LevelOfEntry(LevelEntry(9)), 9);
    EXPECT_EQ(LevelOfEntry(QString()), 0);
    EXPECT_LT(LevelEntry(1), LevelEntry(2));
}

TEST(GroupSeparatorTest, TheFormatsGroupSeparatorGoes)
{
    // Format 1 drops ',' as its group separator and format 2 drops '.', the reverse of their
    // decimal separators.
    EXPECT_EQ(WithoutGroupSeparators(QStringLiteral("1,234.5"), 1), QStringLiteral("1234.5"));
    EXPECT_EQ(WithoutGroupSeparators(QStringLiteral("1.234,5"), 2), QStringLiteral("1234,5"));
}

TEST(CalculatedLimitTest, ALimitBelowZeroIsZero)
{
    // A negative value such as -3.25 becomes 0, while zero and positive values are kept as they
    // are.
    const std::pair<double, double> cases[] = {{-3.25, 0}, {0, 0}, {12.5, 12.5}};
    for (const auto &[calculated, kept] : cases)
        EXPECT_EQ(CalculatedLimit(calculated), kept) << calculated;
}

TEST(LimitValuesPresentTest, EachOfTheThreeValuesMustHoldMoreThanBlanks)
{
    const struct
    {
        const char *mean;
        const char *sd;
        const char *multiplier;
        bool bPresent;
    } cases[] = {
        {"14", "1.2", "2", true}, {"", "1.2", "2", false},  {"14", "   ", "2", false},
        {"14", "1.2", "", false}, {" 14 ", "0", "2", true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LimitValuesPresent(QString::fromLatin1(c.mean), QString::fromLatin1(c.sd),
                                     QString::fromLatin1(c.multiplier)),
                  c.bPresent)
            << "'" << c.mean << "' '" << c.sd << "' '" << c.multiplier << "'";
    }
}

TEST(ExpirationAcceptedTest, OnlyADateAfterTodayIsTaken)
{
    // The last day of a year tests the day boundary: yesterday and today are refused, and
    // tomorrow, which falls in the next year, is taken.
    const QDate dToday(2026, 12, 31);
    EXPECT_FALSE(ExpirationAccepted(dToday.addDays(-1), dToday));
    EXPECT_FALSE(ExpirationAccepted(dToday, dToday));
    EXPECT_TRUE(ExpirationAccepted(dToday.addDays(1), dToday));
}

} // namespace
