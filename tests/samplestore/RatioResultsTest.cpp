/*
 * Stores one finished patient sample per case and checks the ratio rows written for it against an
 * expected text. A case may first give TSH, FT4 and FT3 one shared unit and may switch the FT3/FT4
 * ratio off. The results are then stored through the fixture's store(). The ratio rows are read
 * back by the stored sample's key, joined to their definition, their member results and those
 * results' tests.
 */
#include "SampleStoreFixture.h"

#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"

#include <cmath>

namespace {

using namespace RunSamples;

// One result to store: the test's name, its value and its run status.
struct ResultValue
{
    const char *test;
    double value;
    qint32 status;
};

// The seeded ratios are FT3/FT4 and TSH/FT4, both active, their tests shown in one unit.
struct RatioCase
{
    const char *name;
    QList<ResultValue> results;
    bool firstRatioInactive;
    const char *expected; // ratio name, numerator, denominator, status, value per ratio row
    // The tests keep the units they are stored in, which differ.
    bool unitsDiffer = false;
};

void PrintTo(const RatioCase &c, std::ostream *out)
{
    *out << c.name;
}

// Worked values: 3.0 / 1.5 = 2 is expected as 200, 3.0 / 0.5 = 6 as 600 and 2.0 / 0.5 = 4 as 400.
// A missing member writes no row at all. A zero denominator or a member without a value keeps the
// row, with its own status and a NULL value.
const RatioCase RatioCases[] = {
    {"BothMembersFinished",
     {{"FT3", 3.0, RunStatus::Finished}, {"FT4", 1.5, RunStatus::Finished}},
     false,
     "FT3/FT4|FT3|FT4|20|200"},
    {"EveryRatioWhoseTestsArePresent",
     {{"TSH", 2.0, RunStatus::Finished},
      {"FT4", 0.5, RunStatus::Finished},
      {"FT3", 3.0, RunStatus::Finished}},
     false,
     "FT3/FT4|FT3|FT4|20|600;TSH/FT4|TSH|FT4|20|400"},
    {"OneMemberMissing",
     {{"FT3", 3.0, RunStatus::Finished}, {"PSA", 1.5, RunStatus::Finished}},
     false,
     ""},
    {"DenominatorZero",
     {{"FT3", 3.0, RunStatus::Finished}, {"FT4", 0, RunStatus::Finished}},
     false,
     "FT3/FT4|FT3|FT4|15|NULL"},
    {"MemberWithoutValue",
     {{"FT3", 0, RunStatus::NoValue}, {"FT4", 1.5, RunStatus::Finished}},
     false,
     "FT3/FT4|FT3|FT4|10|NULL"},
    {"InactiveRatioLeftOut",
     {{"TSH", 2.0, RunStatus::Finished},
      {"FT4", 0.5, RunStatus::Finished},
      {"FT3", 3.0, RunStatus::Finished}},
     true,
     "TSH/FT4|TSH|FT4|20|400"},
    // A ratio of members in different units means nothing: results review shows it as an error
    // and the reports leave it out, so no number is kept.
    {"MembersInDifferentUnits",
     {{"TSH", 2.0, RunStatus::Finished},
      {"FT4", 0.5, RunStatus::Finished},
      {"FT3", 3.0, RunStatus::Finished}},
     false,
     "FT3/FT4|FT3|FT4|16|NULL;TSH/FT4|TSH|FT4|16|NULL",
     true},
};

class RatioResultsTest : public SampleStoreFixture, public testing::WithParamInterface<RatioCase>
{};

TEST_P(RatioResultsTest, AreStoredForTheActiveRatiosOfTheSample)
{
    const RatioCase &ratio = GetParam();
    // Without this update the tests keep their seeded units, which differ, as the
    // MembersInDifferentUnits case needs.
    if (!ratio.unitsDiffer)
        SqlQuery(database(), QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'u'"
                                            " WHERE Tests_Name IN ('TSH', 'FT4', 'FT3')"))
            .exec();
    // Switching FT3/FT4 off must leave only the TSH/FT4 row for the same three results.
    if (ratio.firstRatioInactive)
        SqlQuery(database(), QStringLiteral("UPDATE RatioDefConfig SET RDC_Active = 0"
                                            " WHERE RDC_RatioName = 'FT3/FT4'"))
            .exec();
    QList<FinishedResult> results;
    // result() is the fixture's builder of a FinishedResult from a test name, value and status.
    for (const ResultValue &value : ratio.results)
        results.append(result(QString::fromLatin1(value.test), value.value, value.status));
    const qint32 entry = AddPatient(1, QStringLiteral("ACC-R"));

    // The ratio rows are looked up by the SampleKey that StoreFinishedSample returns, not by the
    // worklist entry.
    const StoredSample stored =
        store().StoreFinishedSample(Sample(WorklistKind::Patient, entry, results));

    // The members are the results of this very sample.
    EXPECT_EQ(rows(QStringLiteral("SELECT RDC_RatioName, top.Tests_Name, bottom.Tests_Name,"
                                  " RR_Status, RR_Value FROM RatioResults"
                                  " JOIN RatioDefConfig ON RDC_ID = RR_RatioDefConfigID"
                                  " JOIN Results numerator ON numerator.Res_ID ="
                                  "  RR_NumeratorResultID AND numerator.Res_SamplesID = %1"
                                  " JOIN Results denominator ON denominator.Res_ID ="
                                  "  RR_DenominatorResultID AND denominator.Res_SamplesID = %1"
                                  " JOIN Tests top ON top.Tests_ID = numerator.Res_TestsID"
                                  " JOIN Tests bottom ON bottom.Tests_ID = denominator.Res_TestsID"
                                  " WHERE RR_SampleID = %1 ORDER BY RR_ID")
                       .arg(stored.SampleKey)),
              QString::fromLatin1(ratio.expected));
}

// Each instance is named by its case, so the names must be unique and valid gtest names.
INSTANTIATE_TEST_SUITE_P(SampleStore, RatioResultsTest, testing::ValuesIn(RatioCases),
                         [](const testing::TestParamInfo<RatioCase> &info) {
                             return std::string(info.param.name);
                         });

} // namespace
