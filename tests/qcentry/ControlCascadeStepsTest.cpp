/*
 * Tests for ControlCascadeSteps, the helpers that decide how the control entry screen's lists
 * react to a choice. They cover what a click on a level does in each edit mode and which tests a
 * lot is offered. They also cover whether a level button's number is already listed, which test
 * the rules tab starts on, and when and how a level number counts as taken. Level list entries are
 * built with LevelEntry from QCFieldRules, so the tests use the same text the screen lists.
 */
#include "qc/ControlCascadeSteps.h"

#include "qc/QCFieldRules.h"

#include <gtest/gtest.h>

namespace {

using namespace ControlCascadeSteps;

struct LevelClickCase
{
    const char *name;
    qint32 nEditMode;
    bool bTestChosen;
    bool bLevelChosen;
    LevelClick expected;
};

void PrintTo(const LevelClickCase &c, std::ostream *out)
{
    *out << c.name;
}

class LevelClickTest : public ::testing::TestWithParam<LevelClickCase>
{};

TEST_P(LevelClickTest, AnActionOpensThePickerBrowsingShowsTheLevel)
{
    const LevelClickCase &c = GetParam();
    EXPECT_EQ(LevelClickOf(c.nEditMode, c.bTestChosen, c.bLevelChosen), c.expected);
}

// Edit modes 1 to 4 always open the picker, even with empty lists. Browsing (mode 0) shows the
// level only when both a test and a level are chosen. Modes 5 and -1 do nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelClickTest,
    ::testing::Values(LevelClickCase{"Browsing", 0, true, true, LevelClick::ShowLevel},
                      LevelClickCase{"BrowsingWithoutTest", 0, false, true, LevelClick::Nothing},
                      LevelClickCase{"BrowsingWithoutLevel", 0, true, false, LevelClick::Nothing},
                      LevelClickCase{"Edit", 1, true, true, LevelClick::OpenLevelPicker},
                      LevelClickCase{"AddControlWithEmptyLists", 2, false, false,
                                     LevelClick::OpenLevelPicker},
                      LevelClickCase{"AddTest", 3, true, false, LevelClick::OpenLevelPicker},
                      LevelClickCase{"AddLevel", 4, true, true, LevelClick::OpenLevelPicker},
                      LevelClickCase{"UnknownMode", 5, true, true, LevelClick::Nothing},
                      LevelClickCase{"NegativeMode", -1, true, true, LevelClick::Nothing}),
    [](const ::testing::TestParamInfo<LevelClickCase> &info) { return info.param.name; });

TEST(TestOfferedTest, ANewLotTakesAnyTestAShownLotOnlyThoseItDoesNotUse)
{
    // The tests the shown lot already serves.
    const QStringList lotTests{QStringLiteral("TSH"), QStringLiteral("FT4")};
    const struct
    {
        const char *test;
        qint32 nEditMode;
        bool bOffered;
    } cases[] = {
        {"TSH", 2, true},  // Add control: the lists still show the lot left behind
        {"TSH", 1, false}, // Edit: the lot's own test is left out
        {"TSH", 3, false}, // Add test
        {"FT3", 3, true},  {"tsh", 3, true}, // names compare exactly
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TestOffered(QString::fromUtf8(c.test), lotTests, c.nEditMode), c.bOffered)
            << c.test << " in mode " << c.nEditMode;
    }
    // A lot serving no tests is offered every test.
    EXPECT_TRUE(TestOffered(QStringLiteral("TSH"), {}, 3));
}

TEST(LevelButtonTakenTest, AButtonIsTakenByTheSameNumberInTheList)
{
    // The list holds entries formatted by LevelEntry, so a button's caption number must be matched
    // through that format and not as raw text.
    const QStringList levels{LevelEntry(1), LevelEntry(3)};
    EXPECT_TRUE(LevelButtonTaken(QStringLiteral("1"), levels));
    EXPECT_TRUE(LevelButtonTaken(QStringLiteral("3"), levels));
    EXPECT_FALSE(LevelButtonTaken(QStringLiteral("2"), levels));
    EXPECT_FALSE(LevelButtonTaken(QStringLiteral("1"), {}));
}

TEST(RuleTestIndexTest, TheShownTestElseTheFirst)
{
    const QStringList tests{QStringLiteral("AFP"), QStringLiteral("FT4"), QStringLiteral("TSH"),
                            QStringLiteral("TSH")};
    // TSH appears twice, and the first match, index 2, is returned.
    EXPECT_EQ(RuleTestIndex(tests, QStringLiteral("TSH")), 2);
    EXPECT_EQ(RuleTestIndex(tests, QStringLiteral("FT3")), 0);
    EXPECT_EQ(RuleTestIndex(tests, QString()), 0);
    // An absent or empty name falls back to index 0, but an empty list has no index, so -1 comes
    // back.
    EXPECT_EQ(RuleTestIndex({}, QStringLiteral("TSH")), -1);
}

TEST(LevelTakenTest, OnlyAnEditAndAnAddedLevelJoinTheShownTest)
{
    // Only edit (1) and add level (4) put a level into the shown test, so only they check its
    // number.
    const std::pair<qint32, bool> modes[] = {{0, false}, {1, true}, {2, false},
                                             {3, false}, {4, true}, {5, false}};
    for (const auto &[nMode, bChecks] : modes)
        EXPECT_EQ(ChecksLevelTaken(nMode), bChecks) << "mode " << nMode;
}

TEST(LevelTakenTest, TheEditedRowKeepsItsOwnNumber)
{
    // Each row pairs a row ID with its level number: ID 10 holds level 1, and ID 11 holds level 2.
    const QList<LevelRow> rows{{10, 1}, {11, 2}};
    const struct
    {
        qint32 lLevel;
        qint32 lEditedID;
        bool bTaken;
    } cases[] = {
        {2, 11, false}, // level 2 edited, number unchanged
        {2, 10, true},  // level 1 edited into level 2
        {2, 0, true},   // a new level 2
        {3, 0, false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(LevelNumberTaken(rows, c.lLevel, c.lEditedID), c.bTaken)
            << "level " << c.lLevel << " edited row " << c.lEditedID;
    }
    EXPECT_FALSE(LevelNumberTaken({}, 1, 0));
}

} // namespace
