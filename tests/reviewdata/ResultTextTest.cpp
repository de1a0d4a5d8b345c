/*
 * Stores one finished sample through ReviewFixture, then asks a ResultTextCollab for one result's
 * text by key and format mode and reads Flags, Units and IsNormal, which answer for the last
 * GetResultText call. TextCases vary the value, status, decimals, dilution, range factor and kind
 * of a TSH result. UnitCases rewrite the test's current unit, unit factor and main range in the
 * database before storing. The other tests cover a test without units, one without ranges, and
 * calls that raise, after which the state from the last good call stays.
 */
#include "ReviewFixture.h"

#include "components/ComponentRegistry.h"

namespace {

// TSH: main range 0.40 to 4.00, units "µIU/mL".
struct TextCase
{
    const char *name;
    qint32 kind;
    double value;
    qint32 status;
    qint32 decimals;
    qint32 dilution;
    double rangeFactor;
    // mode chooses the number format: 1 prints a decimal point and 2 a comma, as the CommaFormat
    // rows show.
    qint16 mode;
    const char *text;
    const char *flags;
    bool isNormal;
    // Defaulted so the rows need not repeat TSH's stored unit.
    const char *units = "µIU/mL";
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << c.name;
}

// Values are rounded half away from zero in decimal: 2.675 gives 2.68 though the double holds
// slightly less, and 2.5 with no decimals gives 3. The limits are inclusive: 4.00 and 0.40 are
// normal, 4.01 and 0.39 are flagged. A range factor multiplies both limits, so with 2 the range is
// 0.80 to 8.00: 7.5 is normal and 0.7 low. A dilution above 1 adds D after any range flag, as in
// H,D, and D alone leaves the result normal. With no value or an instrument fault, text and flags
// are empty and the result is not normal.
const TextCase TextCases[] = {
    {"InRange", WorklistKind::Patient, 2.345, RunStatus::Finished, 2, 1, 1, 1, "2.35", "", true},
    {"RoundsHalfAwayFromZero", WorklistKind::Patient, 2.675, 20, 2, 1, 1, 1, "2.68", "", true},
    {"PadsToTheDecimals", WorklistKind::Patient, 2, 20, 3, 1, 1, 1, "2.000", "", true},
    {"NoDecimals", WorklistKind::Patient, 2.5, 20, 0, 1, 1, 1, "3", "", true},
    {"CommaFormat", WorklistKind::Patient, 1234.5, 20, 1, 1, 1, 2, "1234,5", "H", false},
    {"AtTheHighLimit", WorklistKind::Patient, 4.0, 20, 2, 1, 1, 1, "4.00", "", true},
    {"High", WorklistKind::Patient, 4.01, 20, 2, 1, 1, 1, "4.01", "H", false},
    {"AtTheLowLimit", WorklistKind::Patient, 0.4, 20, 2, 1, 1, 1, "0.40", "", true},
    {"Low", WorklistKind::Patient, 0.39, 20, 2, 1, 1, 1, "0.39", "L", false},
    {"RangeTimesTheFactor", WorklistKind::Patient, 7.5, 20, 2, 1, 2, 1, "7.50", "", true},
    {"LowTimesTheFactor", WorklistKind::Patient, 0.7, 20, 2, 1, 2, 1, "0.70", "L", false},
    // 0.40 x 3 is 1.2 in decimal; a double holds 1.2000000000000002, above a value of 1.2.
    {"AtTheLowLimitTimesTheFactor", WorklistKind::Patient, 1.2, 20, 2, 1, 3, 1, "1.20", "", true},
    {"BelowTheLowLimitTimesTheFactor", WorklistKind::Patient, 1.19, 20, 2, 1, 3, 1, "1.19", "L",
     false},
    {"Diluted", WorklistKind::Patient, 2, 20, 2, 4, 1, 1, "2.00", "D", true},
    {"HighAndDiluted", WorklistKind::Patient, 50, 20, 1, 10, 1, 1, "50.0", "H,D", false},
    {"WithoutValue", WorklistKind::Patient, 0, RunStatus::NoValue, 2, 1, 1, 1, "", "", false},
    {"InstrumentFault", WorklistKind::Patient, 0, RunStatus::InstrumentFault, 2, 4, 1, 1, "", "",
     false},
    // A control against its level's limits (thyroid level 2: 4.05 to 5.55), not the patient
    // range, and not scaled by the range factor.
    {"ControlAboveThePatientRange", WorklistKind::Control, 4.8, 20, 2, 1, 1, 1, "4.80", "", true},
    {"ControlAtItsHighLimit", WorklistKind::Control, 5.55, 20, 2, 1, 1, 1, "5.55", "", true},
    {"ControlAboveItsLimits", WorklistKind::Control, 5.56, 20, 2, 1, 2, 1, "5.56", "H", false},
    {"ControlBelowItsLimits", WorklistKind::Control, 4.04, 20, 2, 2, 1, 1, "4.04", "L,D", false},
    // A verifier is judged against its own range elsewhere: no range flags.
    {"VerifierDiluted", WorklistKind::Verifier, 9, 20, 2, 2, 1, 1, "9.00", "D", true},
};

class ResultTextTest : public ReviewFixture, public testing::WithParamInterface<TextCase>
{};

TEST_P(ResultTextTest, GivesTheTextFlagsUnitsAndNormalState)
{
    const TextCase &expected = GetParam();
    // Patient, control and verifier cases use StoredKinds entries 0, 1 and 3, and the chosen entry
    // makes the sample.
    const StoredKind &kind = expected.kind == WorklistKind::Patient   ? StoredKinds[0]
                             : expected.kind == WorklistKind::Control ? StoredKinds[1]
                                                                      : StoredKinds[3];
    FinishedSample sample = kind.make(database(), QStringLiteral("TSH"));
    FinishedResult &tsh = sample.Results[0];
    tsh.Value = expected.value;
    tsh.Status = expected.status;
    tsh.Decimals = qint16(expected.decimals);
    tsh.Dilution = expected.dilution;
    tsh.RangeFactor = expected.rangeFactor;
    // The fields are set before storing, and the text is then read back by the stored result's
    // key.
    const qint32 resultId = storeWithResults(sample).ResultKeys.at(0);
    const std::shared_ptr<ResultTextCollab> text = New<ResultTextCollab>();

    EXPECT_EQ(text->GetResultText(resultId, expected.mode), QString::fromUtf8(expected.text));
    EXPECT_EQ(text->Flags(), QString::fromLatin1(expected.flags));
    EXPECT_EQ(text->Units(), QString::fromUtf8(expected.units));
    EXPECT_EQ(text->IsNormal(), expected.isNormal);
}

INSTANTIATE_TEST_SUITE_P(Review, ResultTextTest, testing::ValuesIn(TextCases),
                         [](const testing::TestParamInfo<TextCase> &info) {
                             return std::string(info.param.name);
                         });

// TSH stored in µIU/mL with its main range 0.40 to 4.00; shown in the unit chosen for it.
struct UnitCase
{
    const char *name;
    const char *unit;
    double factor;
    double value;
    qint32 decimals;
    qint16 mode;
    double low;
    double high;
    const char *text;
    const char *flags;
    bool isNormal;
};

void PrintTo(const UnitCase &c, std::ostream *out)
{
    *out << c.name;
}

const UnitCase UnitCases[] = {
    {"DefaultUnit", "µIU/mL", 1, 2.345, 2, 1, 0.4, 4, "2.35", "", true},
    // Shown above the high limit, stored inside the range: the stored value is judged.
    {"AlternateUnit", "mIU/L", 2, 2.345, 2, 1, 0.4, 4, "4.69", "", true},
    {"AlternateUnitHigh", "mIU/L", 2, 4.5, 2, 1, 0.4, 4, "9.00", "H", false},
    {"AlternateUnitLow", "mIU/L", 2, 0.3, 2, 1, 0.4, 4, "0.60", "L", false},
    {"RoundedAfterConversion", "pmol/L", 12.87, 1.235, 2, 1, 0.4, 4, "15.89", "", true},
    {"FactorZeroShowsTheStoredValue", "µIU/mL", 0, 2.345, 2, 1, 0.4, 4, "2.35", "", true},
    {"NoLowLimit", "mIU/L", 2, 0.01, 2, 1, -1, 4, "0.02", "", true},
    {"NoHighLimit", "mIU/L", 2, 100, 2, 1, 0.4, -1, "200.00", "", true},
    {"CommaFormat", "mIU/L", 2, 1234.5, 1, 2, 0.4, 4, "2469,0", "H", false},
};

class UnitTextTest : public ReviewFixture, public testing::WithParamInterface<UnitCase>
{};

TEST_P(UnitTextTest, TheValueAndUnitsAreTheCurrentUnitsAndTheFlagsTheStoredValues)
{
    const UnitCase &expected = GetParam();
    // The unit and factor are written into the test's row before the sample is stored and its text
    // read.
    exec(QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = '%1', Tests_UnitFactor = %2"
                        " WHERE Tests_Name = 'TSH'")
             .arg(QString::fromUtf8(expected.unit))
             .arg(expected.factor));
    // Rewrites range 1 of TSH, the main range the flags are judged against.
    exec(QStringLiteral("UPDATE TestRanges SET TR_LowLimit = %1, TR_HighLimit = %2"
                        " WHERE TR_RangeNum = 1 AND TR_TestsID ="
                        " (SELECT Tests_ID FROM Tests WHERE Tests_Name = 'TSH')")
             .arg(expected.low)
             .arg(expected.high));
    FinishedSample sample = StoredKinds[0].make(database(), QStringLiteral("TSH"));
    sample.Results[0].Value = expected.value;
    sample.Results[0].Decimals = qint16(expected.decimals);
    const qint32 resultId = storeWithResults(sample).ResultKeys.at(0);
    const std::shared_ptr<ResultTextCollab> text = New<ResultTextCollab>();

    EXPECT_EQ(text->GetResultText(resultId, expected.mode), QString::fromLatin1(expected.text));
    EXPECT_EQ(text->Units(), QString::fromUtf8(expected.unit));
    EXPECT_EQ(text->Flags(), QString::fromLatin1(expected.flags));
    EXPECT_EQ(text->IsNormal(), expected.isNormal);
}

INSTANTIATE_TEST_SUITE_P(Review, UnitTextTest, testing::ValuesIn(UnitCases),
                         [](const testing::TestParamInfo<UnitCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(ReviewFixture, AResultOfATestWithoutUnitsHasNone)
{
    // With this assay type Units is empty while the value is still formatted as 2.00.
    exec(QStringLiteral("UPDATE Tests SET Tests_AssayType = 3 WHERE Tests_Name = 'TSH'"));
    const StoredSample stored =
        storeWithResults(StoredKinds[0].make(database(), QStringLiteral("TSH")));
    const std::shared_ptr<ResultTextCollab> text = New<ResultTextCollab>();

    EXPECT_EQ(text->GetResultText(stored.ResultKeys.at(0), 1), QStringLiteral("2.00"));
    EXPECT_EQ(text->Units(), QString());
}

TEST_F(ReviewFixture, ATestWithoutRangesFlagsNothing)
{
    // With every AFP range deleted, even 1e6 gets no flag and stays normal.
    exec(QStringLiteral("DELETE FROM TestRanges WHERE TR_TestsID ="
                        " (SELECT Tests_ID FROM Tests WHERE Tests_Name = 'AFP')"));
    FinishedSample sample = StoredKinds[0].make(database(), QStringLiteral("AFP"));
    sample.Results[0].Value = 1e6;
    const StoredSample stored = storeWithResults(sample);
    const std::shared_ptr<ResultTextCollab> text = New<ResultTextCollab>();

    text->GetResultText(stored.ResultKeys.at(0), 1);

    EXPECT_EQ(text->Flags(), QString());
    EXPECT_TRUE(text->IsNormal());
}

TEST_F(ReviewFixture, AnUnknownResultOrFormatRaisesAndKeepsTheLastResult)
{
    FinishedSample sample = StoredKinds[0].make(database(), QStringLiteral("TSH"));
    // 9 is above TSH's high limit of 4.00, so the good call leaves flag H and a result that is not
    // normal.
    sample.Results[0].Value = 9;
    const qint32 resultId = storeWithResults(sample).ResultKeys.at(0);
    const std::shared_ptr<ResultTextCollab> text = New<ResultTextCollab>();
    text->GetResultText(resultId, 1);

    // resultId + 1 names no stored result and mode 3 is no known format; ErrorNumberOf gives a
    // nonzero error for each, and the checks below show neither call replaced the H left by the
    // first.
    EXPECT_NE(ErrorNumberOf([&] { text->GetResultText(resultId + 1, 1); }), 0);
    EXPECT_NE(ErrorNumberOf([&] { text->GetResultText(resultId, 3); }), 0);

    EXPECT_EQ(text->Flags(), QStringLiteral("H"));
    EXPECT_FALSE(text->IsNormal());
}

} // namespace
