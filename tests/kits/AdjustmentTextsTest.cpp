/*
 * Checks the adjustment log's text rules with no form or database. EvaluateAdjustment turns an
 * adjustment, its reference figures and the previous slope into the fields of the evaluation
 * sheet. AdjustmentRowCells turns one adjustment into the list's error, slope and intercept cells.
 * CalibrationStatusText maps a status to a text number. Both formatters are fakes that echo their
 * arguments, so each expected string shows whether a number rule or the no-value text filled a
 * field, and each table case is named after its name field.
 */
#include "kits/AdjustmentTexts.h"

#include <gtest/gtest.h>

namespace {

// Numbers as "n(value,decimals)" and texts as "t<number>", so each case shows which rule spoke.
const NumberShown Number = [](double value, qint16 decimals) {
    return QStringLiteral("n(%1,%2)").arg(value).arg(decimals);
};
const TextShown Text = [](qint32 number) {
    return QStringLiteral("t%1").arg(number);
};

// Every adjustment is dated 10 May at 09:00, so the row cases' expirations are compared against
// that day. The kit expiration and the adjustor count are left for the row test to set.
AdjLogAdjustment Adjustment(quint8 status, double slope, double intercept)
{
    AdjLogAdjustment adjustment;
    adjustment.CalibrationStatus = status;
    adjustment.Slope = slope;
    adjustment.Intercept = intercept;
    adjustment.CalibrationDate = QDateTime(QDate(2026, 5, 10), QTime(9, 0));
    return adjustment;
}

// From TwoComplete, the reference reads {instrument N, instrument slope, assay N, average slope,
// intercept guide}. 10, 1.05, 3, 1.1 and -5 show as N 10, range 0.84 - 1.26 (1.05 less and more
// 20%), assay N 3, average 1.1 and guide -5.
struct EvaluationCase
{
    const char *name;
    quint8 calibrators;
    quint8 status;
    double slope;
    double intercept;
    AdjLogReference reference;
    // The previous slope. 1 shows as the range 0.9 - 1.1 (10% either side), while 0 or a negative
    // value shows no value in the two-adjustor sheet.
    double previous;
    // Expected, joined by "|": one adjustor: index, previous index; two: slope, intercept,
    // instrument N, instrument range, previous range, average slope, assay N, guide.
    const char *shown;
};

void PrintTo(const EvaluationCase &c, std::ostream *out)
{
    *out << c.name;
}

class EvaluationTable : public ::testing::TestWithParam<EvaluationCase>
{};

// Flattens only the fields the sheet shows for its layout: two for one adjustor, eight otherwise,
// in the order given in EvaluationCase::shown.
QString Joined(const AdjustmentEvaluation &e)
{
    if (e.oneAdjustor)
        return QStringList{e.adjIndex, e.prevIndex}.join(QLatin1Char('|'));
    return QStringList{e.slope,          e.intercept, e.instNumDataPoints,  e.instSlopeRange,
                       e.prevSlopeRange, e.avgSlope,  e.assayNumDataPoints, e.interceptGuide}
        .join(QLatin1Char('|'));
}

TEST_P(EvaluationTable, ShowsEachFieldOrNoValue)
{
    const EvaluationCase &c = GetParam();
    const AdjustmentEvaluation shown =
        EvaluateAdjustment(Adjustment(c.status, c.slope, c.intercept), c.reference, c.previous,
                           c.calibrators, Number, Text);
    // Only a count of exactly 1 selects the one-adjustor layout. ThreeIsTwoAdjustors shows that 3
    // gives the eight-field sheet.
    EXPECT_EQ(shown.oneAdjustor, c.calibrators == 1);
    EXPECT_EQ(Joined(shown), QString::fromLatin1(c.shown));
}

// Traced from the cases. Instrument fields need an instrument N of at least 10, since 9 hides
// them. Assay fields need an assay N of at least 2, since 1 hides them. A failed adjustment
// (status 11) with slope 1 and intercept 0 hides every field, but with slope 1.02 it still shows
// slope and intercept. In the one-adjustor layout a negative previous index (-0.2) is shown, while
// 0 shows no value.
INSTANTIATE_TEST_SUITE_P(
    Sheets, EvaluationTable,
    ::testing::Values(
        EvaluationCase{"TwoComplete",
                       2,
                       10,
                       1.02,
                       35,
                       {10, 1.05, 3, 1.1, -5},
                       1,
                       "n(1.02,4)|n(35,0)|10|n(0.84,2) - n(1.26,2)|n(0.9,2) - n(1.1,2)|"
                       "n(1.1,2)|3|n(-5,0)"},
        EvaluationCase{"TwoTooFewPoints",
                       2,
                       10,
                       1.02,
                       35,
                       {9, 1.05, 1, 1.1, 0},
                       0,
                       "n(1.02,4)|n(35,0)|t1245|t1245|t1245|t1245|t1245|t1245"},
        EvaluationCase{"TwoNegativePrevious",
                       2,
                       9,
                       1.0,
                       0,
                       {0, 0, 2, 0.9, 0},
                       -0.5,
                       "n(1,4)|n(0,0)|t1245|t1245|t1245|n(0.9,2)|2|t1245"},
        EvaluationCase{"TwoFailedNeutral",
                       2,
                       11,
                       1.0,
                       0,
                       {12, 1.0, 5, 1.0, 10},
                       1,
                       "t1245|t1245|t1245|t1245|t1245|t1245|t1245|t1245"},
        EvaluationCase{"TwoFailedWithCurve",
                       2,
                       11,
                       1.02,
                       0,
                       {12, 1.0, 5, 1.0, 10},
                       1,
                       "n(1.02,4)|n(0,0)|t1245|t1245|t1245|t1245|t1245|t1245"},
        EvaluationCase{"ThreeIsTwoAdjustors",
                       3,
                       10,
                       1.0,
                       0,
                       {},
                       0,
                       "n(1,4)|n(0,0)|t1245|t1245|t1245|t1245|t1245|t1245"},
        EvaluationCase{"OneComplete", 1, 10, 0.97, 0, {}, -0.2, "n(0.97,4)|n(-0.2,4)"},
        EvaluationCase{"OneNoPrevious", 1, 10, 0.97, 0, {}, 0, "n(0.97,4)|t1245"},
        EvaluationCase{"OneFailedNeutral", 1, 11, 1.0, 0, {}, 0.9, "t1245|t1245"},
        EvaluationCase{"OneFailedWithIndex", 1, 11, 1.02, 0, {}, 0.9, "n(1.02,4)|t1245"}),
    [](const ::testing::TestParamInfo<EvaluationCase> &info) { return info.param.name; });

// cells is the expected error, slope and intercept cells joined by "|". An empty segment means the
// cell is left blank.
struct RowCase
{
    const char *name;
    quint8 status;
    double slope;
    quint8 calibrators;
    QDateTime expiration;
    const char *cells; // error|slope|intercept
};

void PrintTo(const RowCase &c, std::ostream *out)
{
    *out << c.name;
}

class RowCellTable : public ::testing::TestWithParam<RowCase>
{};

TEST_P(RowCellTable, ErrorSlopeAndInterceptCells)
{
    const RowCase &c = GetParam();
    // The intercept is fixed at 120, so only status, slope, adjustor count and expiration vary
    // between cases.
    AdjLogAdjustment adjustment = Adjustment(c.status, c.slope, 120);
    adjustment.NumOfCalibrators = c.calibrators;
    adjustment.KitExpiration = c.expiration;
    const AdjustmentCells cells = AdjustmentRowCells(adjustment, Number, Text);
    EXPECT_EQ(QStringList({cells.error, cells.slope, cells.intercept}).join(QLatin1Char('|')),
              QString::fromLatin1(c.cells));
}

// Expiration at midnight of the adjustment's own day counts as not expired. Midnight of the day
// before counts as expired.
const QDateTime DayBefore(QDate(2026, 5, 9), QTime(0, 0));
const QDateTime SameDay(QDate(2026, 5, 10), QTime(0, 0));

// A failed status fills the error cell even when the kit is also expired. With one adjustor the
// intercept cell stays blank. A failed adjustment at slope 1 replaces slope and intercept with the
// no-value text.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowCellTable,
    ::testing::Values(
        RowCase{"Complete", 10, 1.1, 2, SameDay, "|n(1.1,4)|n(120,0)"},
        RowCase{"CompleteOneAdjustor", 10, 1.1, 1, {}, "|n(1.1,4)|"},
        RowCase{"ExpiredTheDayBefore", 10, 1.1, 2, DayBefore, "T280|n(1.1,4)|n(120,0)"},
        RowCase{"FailedBeatsExpired", 12, 1.1, 2, DayBefore, "t1243|n(1.1,4)|n(120,0)"},
        RowCase{"FailedNeutralTwo", 11, 1.0, 2, {}, "t1243|t1245|t1245"},
        RowCase{"FailedNeutralOne", 11, 1.0, 1, {}, "t1243|t1245|"}),
    [](const ::testing::TestParamInfo<RowCase> &info) { return info.param.name; });

TEST(CalibrationStatusText, KnownStatusesHaveTextsOthersNone)
{
    EXPECT_EQ(CalibrationStatusText(9), 55);
    EXPECT_EQ(CalibrationStatusText(10), 49);
    EXPECT_EQ(CalibrationStatusText(21), 445);
    // Statuses with no text give 0 rather than a text number.
    EXPECT_EQ(CalibrationStatusText(15), 0);
    EXPECT_EQ(CalibrationStatusText(17), 0);
}

} // namespace
