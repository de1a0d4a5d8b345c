/*
 * Checks how SampleSearch turns the search dialog's seven texts into a request for one kind of
 * sample. The tests cover which criteria it fills and from which field, which test it filters the
 * listing by, which dialog type each kind opens, and whether each sample must be checked for the
 * test. They also check what follows once the search and the listing answer. Kinds 1 to 4 each get
 * their own criteria; kinds 0 and 5 get none.
 */
#include "results/SampleSearch.h"

#include <gtest/gtest.h>

namespace {

// The dialog's seven texts as an operator fills them for each kind.
const QStringList PatientFields = {
    QStringLiteral(" 7 "), QStringLiteral("A-100"), QStringLiteral("Smith"), QStringLiteral("Ann"),
    QStringLiteral("P9"),  QStringLiteral("TSH"),   QStringLiteral("Dr No")};
// Seven empty texts; tests copy it and fill only the fields a case needs.
const QStringList Blank(7, QString());

TEST(SampleSearchRequestTest, APatientSearchAsksEveryCriterionAndListsOnlyTheChosenTest)
{
    // The spaces around field 0 are ignored as 7 becomes the cup number; field 5, the test,
    // becomes the filter and not a criterion.
    const SampleSearch::Request request = SampleSearch::RequestFor(1, PatientFields);
    const auto *criteria = std::get_if<PatSampleSearchCriteria>(&request.criteria);
    ASSERT_NE(criteria, nullptr);
    EXPECT_EQ(criteria->SampleCupNum, 7);
    EXPECT_EQ(criteria->AccNum, QStringLiteral("A-100"));
    EXPECT_EQ(criteria->LastName, QStringLiteral("Smith"));
    EXPECT_EQ(criteria->FirstName, QStringLiteral("Ann"));
    EXPECT_EQ(criteria->Identifier, QStringLiteral("P9"));
    EXPECT_EQ(criteria->PhysicianName, QStringLiteral("Dr No"));
    EXPECT_EQ(request.testFilter, QStringLiteral("TSH"));
}

TEST(SampleSearchRequestTest, AnAdjustorSearchAsksItsTestItselfAndItsLotAsANumber)
{
    // For an adjustor, field 1 is both the criterion's test and the filter, field 2 is read as the
    // lot number, and an empty cup field gives 0. Even with that filter, ChecksEachSample answers
    // false for kind 2.
    const SampleSearch::Request request =
        SampleSearch::RequestFor(2, {QString(), QStringLiteral("FT4"), QStringLiteral("305"),
                                     QString(), QString(), QString(), QString()});
    const auto *criteria = std::get_if<AdjSampleSearchCriteria>(&request.criteria);
    ASSERT_NE(criteria, nullptr);
    EXPECT_EQ(criteria->SampleCupNum, 0);
    EXPECT_EQ(criteria->TestName, QStringLiteral("FT4"));
    EXPECT_EQ(criteria->AdjustorLot, 305);
    EXPECT_EQ(request.testFilter, QStringLiteral("FT4"));
    EXPECT_FALSE(SampleSearch::ChecksEachSample(2, request.testFilter));
}

TEST(SampleSearchRequestTest, AControlSearchListsOnlyTheChosenTest)
{
    // A control reads its cup, name and lot from fields 0 to 2 and its test from field 3, and with
    // that test each sample is checked.
    const SampleSearch::Request request = SampleSearch::RequestFor(
        3, {QStringLiteral("12"), QStringLiteral("Tri"), QStringLiteral("L5"),
            QStringLiteral("TSH"), QString(), QString(), QString()});
    const auto *criteria = std::get_if<CtlSampleSearchCriteria>(&request.criteria);
    ASSERT_NE(criteria, nullptr);
    EXPECT_EQ(criteria->SampleCupNum, 12);
    EXPECT_EQ(criteria->ControlName, QStringLiteral("Tri"));
    EXPECT_EQ(criteria->ControlLot, QStringLiteral("L5"));
    EXPECT_EQ(request.testFilter, QStringLiteral("TSH"));
    EXPECT_TRUE(SampleSearch::ChecksEachSample(3, request.testFilter));
}

// The text typed as the level, and the level byte the criteria should hold.
struct LevelCase
{
    const char *typed;
    quint8 level;
};

void PrintTo(const LevelCase &c, std::ostream *out)
{
    *out << "typed \"" << c.typed << '"';
}

class VerifierLevelTable : public testing::TestWithParam<LevelCase>
{};

TEST_P(VerifierLevelTable, AVerifierSearchAsksTheLevelByItsCharacterAndNoTest)
{
    QStringList fields = Blank;
    fields[1] = QStringLiteral("V-1");
    fields[2] = QStringLiteral("VL9");
    // The typed text is read as UTF-8.
    fields[3] = QString::fromUtf8(GetParam().typed);
    fields[5] = QStringLiteral("TSH"); // a field the verifier search has not
    const SampleSearch::Request request = SampleSearch::RequestFor(4, fields);
    const auto *criteria = std::get_if<VerSampleSearchCriteria>(&request.criteria);
    ASSERT_NE(criteria, nullptr);
    EXPECT_EQ(criteria->AccNum, QStringLiteral("V-1"));
    EXPECT_EQ(criteria->VerifierLotNum, QStringLiteral("VL9"));
    EXPECT_EQ(criteria->VerifierLevel, GetParam().level);
    EXPECT_TRUE(request.testFilter.isEmpty());
}

// "A" gives 65, "BC" gives only its first character, 66, and an empty field gives 0.
INSTANTIATE_TEST_SUITE_P(Levels, VerifierLevelTable,
                         testing::Values(LevelCase{"A", 65}, LevelCase{"", 0}, LevelCase{"BC", 66},
                                         LevelCase{"\xc3\xa9", 0xe9}, LevelCase{"\xe2\x82\xac", 0}),
                         [](const testing::TestParamInfo<LevelCase> &info) {
                             // The index keeps names unique where two cases share a level, as the
                             // empty text ("Code0Case1") and the last case ("Code0Case4") do.
                             return "Code" + std::to_string(info.param.level) + "Case" +
                                    std::to_string(info.index);
                         });

// A kind, the dialog type it opens, whether blank texts still give it criteria, and whether
// choosing a test makes it check each sample.
struct KindCase
{
    qint32 kind;
    qint32 dialogType;
    bool searchable;
    bool checksWithTest;
};

void PrintTo(const KindCase &c, std::ostream *out)
{
    *out << "kind " << c.kind;
}

class SearchKindTable : public testing::TestWithParam<KindCase>
{};

TEST_P(SearchKindTable, EachKindHasItsDialogAndOnlyASingleKindIsSearched)
{
    const KindCase &c = GetParam();
    EXPECT_EQ(SampleSearch::DialogType(c.kind), c.dialogType);
    const SampleSearch::Request request = SampleSearch::RequestFor(c.kind, Blank);
    // A request is searchable when its criteria hold anything but std::monostate.
    EXPECT_EQ(!std::holds_alternative<std::monostate>(request.criteria), c.searchable);
    // Blank texts restrict nothing and choose no test.
    EXPECT_TRUE(request.testFilter.isEmpty());
    EXPECT_FALSE(SampleSearch::ChecksEachSample(c.kind, QString()));
    EXPECT_EQ(SampleSearch::ChecksEachSample(c.kind, QStringLiteral("TSH")), c.checksWithTest);
}

// Kinds 1 to 4 open dialog types 5, 6, 7 and 3; kinds 0 and 5 open none and search nothing. Only
// patients and controls check each sample, and only once a test is chosen.
INSTANTIATE_TEST_SUITE_P(Kinds, SearchKindTable,
                         testing::Values(KindCase{0, 0, false, false}, KindCase{1, 5, true, true},
                                         KindCase{2, 6, true, false}, KindCase{3, 7, true, true},
                                         KindCase{4, 3, true, false}, KindCase{5, 0, false, false}),
                         [](const testing::TestParamInfo<KindCase> &info) {
                             return "Kind" + std::to_string(info.param.kind);
                         });

// Whether the record object finished, whether nothing matched, and the step expected after the
// search and after the listing.
struct NextCase
{
    const char *name;
    bool done;
    bool none;
    SampleSearch::Next afterSearch;
    SampleSearch::Next afterListing;
};

void PrintTo(const NextCase &c, std::ostream *out)
{
    *out << c.name;
}

class SearchNextTable : public testing::TestWithParam<NextCase>
{};

// A failure is logged whether or not anything matched; nothing matched tells the operator;
// matches are listed, also a single one.
TEST_P(SearchNextTable, TheSearchGoesOnByTheRecordObjectsAnswer)
{
    const NextCase &c = GetParam();
    EXPECT_EQ(SampleSearch::AfterSearch(c.done, c.none), c.afterSearch);
    // The listing step is given a count of 0 for no match and 1 otherwise, so a single match is
    // enough to list.
    EXPECT_EQ(SampleSearch::AfterListing(c.done, c.none ? 0 : 1), c.afterListing);
}

// Failure wins over matches in both steps; a finished search with no match goes back with nothing
// found.
INSTANTIATE_TEST_SUITE_P(
    Answers, SearchNextTable,
    testing::Values(NextCase{"Matches", true, false, SampleSearch::ListFound,
                             SampleSearch::ListFound},
                    NextCase{"NoMatch", true, true, SampleSearch::BackNothingFound,
                             SampleSearch::BackNothingFound},
                    NextCase{"FailedWithMatches", false, false, SampleSearch::BackFailed,
                             SampleSearch::BackFailed},
                    NextCase{"FailedWithoutMatch", false, true, SampleSearch::BackFailed,
                             SampleSearch::BackFailed}),
    [](const testing::TestParamInfo<NextCase> &info) { return info.param.name; });

} // namespace
