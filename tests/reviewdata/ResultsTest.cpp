/*
 * Tests the review record objects for results, patient ranges, control limits and ratios against
 * samples stored through the fixture. Each test stores finished samples, gets a record object from
 * the fixture's factory, fetches by sample or key, then walks the rows with MoveFirst and MoveNext
 * and reads fields of the current row. A fetch that finds nothing still returns true and leaves
 * the object at both Bof and Eof, where reading a field raises an error number. A closed object
 * raises a different error number on the calls tried.
 */
#include "ReviewFixture.h"

#include "platform/store/SqlQuery.h"

namespace {

using namespace RunSamples;

// Adds nothing to the fixture; it only gives these tests their own suite name.
class ResultsTest : public ReviewFixture
{};

// Walks the fetch from its first row and joins the test names with commas. The result is empty
// when MoveFirst finds no row. The cursor is left past the last row, so callers can check Eof
// afterwards.
QString Listed(ResultsCollab &results)
{
    QStringList tests;
    for (bool more = results.MoveFirst(); more; more = results.MoveNext())
        tests << results.TestName();
    return tests.join(QLatin1Char(','));
}

TEST_F(ResultsTest, FetchesTheResultsOfOneSampleAllOrOneTest)
{
    // The first sample gets TSH from the kind's maker and then FT4, so its results list in that
    // order.
    FinishedSample first = StoredKinds[0].make(database(), QStringLiteral("TSH"));
    first.Results.append(result(QStringLiteral("FT4"), 1.2));
    // store returns the sample key. The second sample sits on cup 2 with a single PSA result.
    const qint32 firstKey = store(first, 1, At(10));
    const qint32 secondKey = store(StoredKinds[0], 2, At(11), QStringLiteral("PSA"));
    const std::shared_ptr<ResultsCollab> results = factory().GetResultsCollab();

    // An empty test name fetches every result of the sample.
    ASSERT_TRUE(results->FetchBySample(firstKey, QString()));
    EXPECT_EQ(Listed(*results), QStringLiteral("TSH,FT4"));
    // Listed walked past the last row, so Eof holds.
    EXPECT_TRUE(results->Eof());
    // Naming a test narrows the fetch to that one result.
    ASSERT_TRUE(results->FetchBySample(firstKey, QStringLiteral("FT4")));
    EXPECT_EQ(Listed(*results), QStringLiteral("FT4"));
    ASSERT_TRUE(results->FetchBySample(secondKey, QString()));
    EXPECT_EQ(Listed(*results), QStringLiteral("PSA"));

    // A test the sample lacks, and a key that names no sample: no results at all.
    for (const auto &[key, test] :
         {std::pair{secondKey, QStringLiteral("TSH")}, std::pair{secondKey + 100, QString()}}) {
        // Success is reported even when nothing matches; the emptiness shows only through Eof and
        // Bof.
        ASSERT_TRUE(results->FetchBySample(key, test));
        EXPECT_TRUE(results->Eof());
        EXPECT_TRUE(results->Bof());
        EXPECT_FALSE(results->MoveFirst());
        EXPECT_FALSE(results->MoveNext());
        // With no current row, a field read raises the expected error number instead of giving an
        // empty value.
        EXPECT_EQ(ErrorNumberOf([&] { results->TestName(); }), qint32(0x800A0BCDu));
    }
}

TEST_F(ResultsTest, AResultShowsWhatWasStoredOfIt)
{
    // Each optional field gets a distinct value, so a getter that read the wrong column would
    // fail.
    FinishedResult tsh = result(QStringLiteral("TSH"), 5.5);
    tsh.Dilution = 4;
    tsh.RangeFactor = 2;
    tsh.ExtraText = QStringLiteral("re-run");
    tsh.Decimals = 3;
    tsh.CPS = 12345.5;
    tsh.ResultTime = At(10, 30, 15, 250);
    FinishedSample sample = StoredKinds[0].make(database(), QStringLiteral("TSH"));
    // FT4 is stored with NoValue status to show that status is read per result.
    sample.Results = {tsh, result(QStringLiteral("FT4"), 0, RunStatus::NoValue)};
    const StoredSample stored = storeWithResults(sample);
    // The assay type is changed after storing, and FT4's ResultType below reads back the updated
    // value.
    exec(QStringLiteral("UPDATE Tests SET Tests_AssayType = 3 WHERE Tests_Name = 'FT4'"));
    const std::shared_ptr<ResultsCollab> results = factory().GetResultsCollab();
    // The fetch's return value is not checked; the row expectations below fail if the fetch did.
    results->FetchBySample(stored.SampleKey, QString());

    // The first row is TSH, the first stored result, so its key is ResultKeys at index 0.
    EXPECT_EQ(results->ResultID(), stored.ResultKeys.at(0));
    EXPECT_EQ(results->TestName(), QStringLiteral("TSH"));
    EXPECT_EQ(results->Status(), RunStatus::Finished);
    EXPECT_EQ(results->ResultType(), 1);
    EXPECT_EQ(results->KitLot(), 241);
    EXPECT_DOUBLE_EQ(results->CPS(), 12345.5);
    EXPECT_EQ(results->ResultTime(), At(10, 30, 15, 250));
    // A patient result's range key equals the test's catalogue key, the key
    // PatRangesCollab::FetchByKey takes. A control-range key of zero means none.
    EXPECT_EQ(results->PatRangesKey(), TestId(database(), QStringLiteral("TSH")));
    EXPECT_EQ(results->CtlRangesKey(), 0);
    EXPECT_EQ(results->Dilution(), 4);
    EXPECT_EQ(results->ExtraText(), QStringLiteral("re-run"));
    EXPECT_DOUBLE_EQ(results->RangeFactor(), 2);
    EXPECT_EQ(results->Decimals(), 3);

    // Rows come in stored order, so the second row is FT4.
    ASSERT_TRUE(results->MoveNext());
    EXPECT_EQ(results->Status(), RunStatus::NoValue);
    EXPECT_EQ(results->ResultType(), 3);
}

TEST_F(ResultsTest, FindsAResultOfTheFetchByItsKey)
{
    // The results are TSH, FT4 and FT3, so ResultKeys holds their keys at indexes 0, 1 and 2.
    FinishedSample sample = StoredKinds[0].make(database(), QStringLiteral("TSH"));
    sample.Results.append(result(QStringLiteral("FT4"), 1.2));
    sample.Results.append(result(QStringLiteral("FT3"), 3.1));
    const StoredSample stored = storeWithResults(sample);
    // A second sample whose result must not be reachable through the first sample's fetch.
    const StoredSample other =
        storeWithResults(StoredKinds[0].make(database(), QStringLiteral("PSA")));
    const std::shared_ptr<ResultsCollab> results = factory().GetResultsCollab();
    results->FetchBySample(stored.SampleKey, QString());

    // FindResult moves the cursor to the row with that key in either direction: forward to FT3,
    // then back to TSH.
    ASSERT_TRUE(results->FindResult(stored.ResultKeys.at(2)));
    EXPECT_EQ(results->TestName(), QStringLiteral("FT3"));
    ASSERT_TRUE(results->FindResult(stored.ResultKeys.at(0)));
    EXPECT_EQ(results->TestName(), QStringLiteral("TSH"));
    // After a find, MoveNext continues from the found row.
    EXPECT_TRUE(results->MoveNext());
    EXPECT_EQ(results->TestName(), QStringLiteral("FT4"));

    // Another sample's result is not in this fetch.
    EXPECT_FALSE(results->FindResult(other.ResultKeys.at(0)));
    // A failed find leaves the cursor at Eof, so field reads raise.
    EXPECT_TRUE(results->Eof());
    EXPECT_EQ(ErrorNumberOf([&] { results->ResultID(); }), qint32(0x800A0BCDu));
}

TEST_F(ResultsTest, AControlResultCarriesTheKeyOfItsLevelsLimits)
{
    // A control sample on cup 1.
    const qint32 key = store(StoredKinds[1], 1, At(10), QStringLiteral("FT4"));
    const std::shared_ptr<ResultsCollab> results = factory().GetResultsCollab();
    results->FetchBySample(key, QString());
    // For this control result the limits key is set and the patient-range key is zero.
    const qint32 limitsKey = results->CtlRangesKey();
    ASSERT_NE(limitsKey, 0);
    EXPECT_EQ(results->PatRangesKey(), 0);
    // The expected limits are read straight from QCLevels, so the test does not depend on the
    // seeded numbers.
    SqlQuery expected(database(),
                      QStringLiteral("SELECT QCLevels_LowLimit, QCLevels_HighLimit FROM QCLevels"
                                     " WHERE QCLevels_ID = :id"));
    expected.bind(QStringLiteral(":id"), limitsKey).exec();
    ASSERT_TRUE(expected.next());
    const std::shared_ptr<CtlRangesCollab> limits = factory().GetCtlRangesCollab();

    ASSERT_TRUE(limits->FetchByKey(limitsKey));
    ASSERT_TRUE(limits->MoveFirst());
    EXPECT_DOUBLE_EQ(limits->LowLimit(), expected.value<double>(0));
    EXPECT_DOUBLE_EQ(limits->HighLimit(), expected.value<double>(1));
    expected.finish();

    // A key without limits (removed since, or none): both ends, and the walk does not fail.
    for (const qint32 none : {0, limitsKey + 1000}) {
        // Key zero and a key beyond the stored level both fetch successfully but yield no rows.
        ASSERT_TRUE(limits->FetchByKey(none));
        EXPECT_TRUE(limits->Eof() && limits->Bof());
        EXPECT_FALSE(limits->MoveFirst());
    }
}

TEST_F(ResultsTest, APatientResultListsEveryRangeOfItsTestInOrder)
{
    const std::shared_ptr<PatRangesCollab> ranges = factory().GetPatRangesCollab();

    // The ranges are fetched by the test's catalogue key, the same key PatRangesKey returns.
    ASSERT_TRUE(ranges->FetchByKey(TestId(database(), QStringLiteral("CEA"))));

    // Name, then operator:limit at either end.
    QStringList listed;
    for (bool more = ranges->MoveFirst(); more; more = ranges->MoveNext())
        listed << QStringLiteral("%1 %2:%3 %4:%5")
                      .arg(ranges->RangeName())
                      .arg(ranges->LowOperator())
                      .arg(ranges->LowLimit())
                      .arg(ranges->HighOperator())
                      .arg(ranges->HighLimit());
    EXPECT_EQ(listed, QStringList({"Non-smoker 0:0 0:3", "Smoker 4:0 2:5"}));
    EXPECT_TRUE(ranges->Eof());

    // Key zero names no test: the fetch has no rows, and field reads raise.
    ASSERT_TRUE(ranges->FetchByKey(0));
    EXPECT_TRUE(ranges->Eof() && ranges->Bof());
    EXPECT_EQ(ErrorNumberOf([&] { ranges->RangeName(); }), qint32(0x800A0BCDu));
}

TEST_F(ResultsTest, TheRatiosOfASampleComeInTheOrderStoredWithTheirMembers)
{
    // Every ratio definition is activated so that both ratios over these tests are listed.
    exec(QStringLiteral("UPDATE RatioDefConfig SET RDC_Active = 1"));
    FinishedSample sample = StoredKinds[0].make(database(), QStringLiteral("TSH"));
    sample.Results.append(result(QStringLiteral("FT4"), 0));
    sample.Results.append(result(QStringLiteral("FT3"), 3.0));
    const StoredSample stored = storeWithResults(sample);
    // A second stored sample, whose ratios must stay out of the first sample's fetch.
    storeWithResults(sample = StoredKinds[0].make(database(), QStringLiteral("FT3")));
    const std::shared_ptr<RatioResultsCollab> ratios = factory().GetRatioResultsCollab();

    ASSERT_TRUE(ratios->FetchBySample(stored.SampleKey));

    // Results: 0 TSH, 1 FT4, 2 FT3; FT4 is 0, so neither ratio could be computed.
    QStringList listed;
    // Result keys become indexes into ResultKeys so the expectation does not depend on generated
    // keys. indexOf gives -1 for a key that is not among this sample's results.
    for (bool more = ratios->MoveFirst(); more; more = ratios->MoveNext())
        listed << QStringLiteral("%1 %2/%3 %4")
                      .arg(ratios->RatioName())
                      .arg(stored.ResultKeys.indexOf(ratios->NumeratorResultID()))
                      .arg(stored.ResultKeys.indexOf(ratios->DenominatorResultID()))
                      .arg(ratios->Status());
    EXPECT_EQ(listed, QStringList({"FT3/FT4 2/1 15", "TSH/FT4 0/1 15"}));

    // A ratio no longer active is not shown.
    exec(
        QStringLiteral("UPDATE RatioDefConfig SET RDC_Active = 0 WHERE RDC_RatioName = 'FT3/FT4'"));
    // The fetch is repeated so that it reads the changed active flag.
    ASSERT_TRUE(ratios->FetchBySample(stored.SampleKey));
    ASSERT_TRUE(ratios->MoveFirst());
    EXPECT_EQ(ratios->RatioName(), QStringLiteral("TSH/FT4"));
    EXPECT_FALSE(ratios->MoveNext());

    // A sample without ratios.
    ASSERT_TRUE(ratios->FetchBySample(stored.SampleKey + 1));
    EXPECT_TRUE(ratios->Eof() && ratios->Bof());
}

TEST_F(ResultsTest, TheResultObjectsRaiseOnceClosed)
{
    // Fresh objects are closed before any fetch.
    const std::shared_ptr<ResultsCollab> results = factory().GetResultsCollab();
    const std::shared_ptr<PatRangesCollab> ranges = factory().GetPatRangesCollab();
    const std::shared_ptr<CtlRangesCollab> limits = factory().GetCtlRangesCollab();
    const std::shared_ptr<RatioResultsCollab> ratios = factory().GetRatioResultsCollab();
    results->Close();
    ranges->Close();
    limits->Close();
    ratios->Close();

    // All four object types raise the same error number, whether the call is a fetch, a move or
    // Eof.
    EXPECT_EQ(ErrorNumberOf([&] { results->FetchBySample(1, QString()); }), qint32(0x800A0E78u));
    EXPECT_EQ(ErrorNumberOf([&] { ranges->FetchByKey(1); }), qint32(0x800A0E78u));
    EXPECT_EQ(ErrorNumberOf([&] { limits->MoveFirst(); }), qint32(0x800A0E78u));
    EXPECT_EQ(ErrorNumberOf([&] { ratios->Eof(); }), qint32(0x800A0E78u));
}

} // namespace
