/*
 * Turns an adjustment record into what the log rows and the detail sheet show. AdjustmentErrorOf
 * counts a status above Complete as a failure and otherwise checks for an expired kit; the row
 * cells and the log's error sort both use it. Numbers and string-table texts arrive through
 * caller-supplied callbacks, so these rules need neither a formatter nor the string table.
 * EvaluateAdjustment fills either the one-adjustor fields or the two-adjustor fields, writing the
 * no-value text wherever a reference figure has too few points or is zero.
 */
#include "kits/AdjustmentTexts.h"

namespace {

constexpr qint32 FailedText = 1243;
constexpr qint32 ExpiredText = 280;
constexpr qint32 NoValueText = 1245;
// Statuses up to this value count as complete; any status above it counts as a failure.
constexpr quint8 Complete = 10;
// The instrument's slope range needs this many earlier adjustments, the assay's this many.
constexpr qint32 InstrumentPoints = 10;
constexpr qint32 AssayPoints = 2;

struct StatusText
{
    qint32 status;
    qint32 text;
};

// Pairs of status and text number, searched in order by CalibrationStatusText.
constexpr StatusText StatusTexts[] = {
    {9, 55}, {10, 49}, {11, 51}, {12, 446}, {13, 88}, {14, 87}, {16, 486}, {21, 445},
};

// A failed adjustment that left the curve at its neutral values.
bool NeutralFailure(const AdjLogAdjustment &adjustment)
{
    // Slope is compared exactly with 1.0, so a slope of 1.00001 still shows as a number.
    return adjustment.CalibrationStatus > Complete && adjustment.Slope == 1.0;
}

} // namespace

bool KitExpiredAt(const QDateTime &kitExpiration, const QDateTime &calibrationDate)
{
    // An invalid date on either side never counts as expired.
    if (!kitExpiration.isValid() || !calibrationDate.isValid())
        return false;
    // Both are local times: the clock on the wall is compared, with no time zone to consult.
    const QDate day = calibrationDate.date();
    const QDate expiryDay = kitExpiration.date();
    // Expiry day D: a calibration at D 23:59:59 is not expired, one at D 23:59:59.500 or at the
    // next day 00:00 is, since QTime compares milliseconds too.
    return day > expiryDay || (day == expiryDay && calibrationDate.time() > QTime(23, 59, 59));
}

AdjustmentError AdjustmentErrorOf(const AdjLogAdjustment &adjustment)
{
    // A failure outranks an expired kit, so a failed adjustment with an expired kit shows as
    // failed.
    if (adjustment.CalibrationStatus > Complete)
        return AdjustmentError::Failed;
    return KitExpiredAt(adjustment.KitExpiration, adjustment.CalibrationDate)
               ? AdjustmentError::Expired
               : AdjustmentError::None;
}

AdjustmentCells AdjustmentRowCells(const AdjLogAdjustment &adjustment, const NumberShown &number,
                                   const TextShown &text)
{
    AdjustmentCells cells;
    switch (AdjustmentErrorOf(adjustment)) {
    case AdjustmentError::Failed:
        cells.error = text(FailedText);
        break;
    case AdjustmentError::Expired:
        cells.error = text(ExpiredText).toUpper();
        break;
    case AdjustmentError::None:
        break;
    }
    // Only two calibrators give an intercept cell; with one it stays empty, even when the slope
    // shows no value.
    const bool two = adjustment.NumOfCalibrators == 2;
    if (NeutralFailure(adjustment)) {
        cells.slope = text(NoValueText);
        cells.intercept = two ? text(NoValueText) : QString();
    } else {
        cells.slope = number(adjustment.Slope, 4);
        cells.intercept = two ? number(adjustment.Intercept, 0) : QString();
    }
    return cells;
}

AdjustmentEvaluation EvaluateAdjustment(const AdjLogAdjustment &adjustment,
                                        const AdjLogReference &reference, double dPreviousSlope,
                                        quint8 byNumOfCalibrators, const NumberShown &number,
                                        const TextShown &text)
{
    const QString none = text(NoValueText);
    // Both ends use two decimals in the display format, so a low of 0.8 and a high of 1.2 read
    // like 0.80 - 1.20.
    const auto range = [&number](double low, double high) {
        return number(low, 2) + QStringLiteral(" - ") + number(high, 2);
    };
    AdjustmentEvaluation shown;
    const bool complete = adjustment.CalibrationStatus <= Complete;
    // The one-adjustor path returns early and leaves every two-adjustor field empty.
    if (byNumOfCalibrators == 1) {
        shown.oneAdjustor = true;
        if (NeutralFailure(adjustment)) {
            shown.adjIndex = none;
            shown.prevIndex = none;
        } else {
            shown.adjIndex = number(adjustment.Slope, 4);
            // The previous slope shows only when it is non-zero and this adjustment completed.
            shown.prevIndex = dPreviousSlope != 0 && complete ? number(dPreviousSlope, 4) : none;
        }
        return shown;
    }
    // An incomplete adjustment shows no reference figures; its slope and intercept show no value
    // only when both are at 1 and 0.
    if (!complete) {
        shown.instNumDataPoints = shown.instSlopeRange = shown.prevSlopeRange = none;
        shown.avgSlope = shown.assayNumDataPoints = shown.interceptGuide = none;
        const bool neutral = adjustment.Slope == 1.0 && adjustment.Intercept == 0.0;
        shown.slope = neutral ? none : number(adjustment.Slope, 4);
        shown.intercept = neutral ? none : number(adjustment.Intercept, 0);
        return shown;
    }
    shown.slope = number(adjustment.Slope, 4);
    shown.intercept = number(adjustment.Intercept, 0);
    // The instrument range is the average slope plus or minus 20 percent and needs at least ten
    // points: an average of 1.5 gives 1.20 - 1.80.
    const bool instrument = reference.InstNumDataPoints >= InstrumentPoints;
    shown.instNumDataPoints = instrument ? QString::number(reference.InstNumDataPoints) : none;
    shown.instSlopeRange =
        instrument ? range(0.8 * reference.InstAvgSlope, 1.2 * reference.InstAvgSlope) : none;
    shown.prevSlopeRange =
        dPreviousSlope > 0 ? range(0.9 * dPreviousSlope, 1.1 * dPreviousSlope) : none;
    const bool assay = reference.AssayNumDataPoints >= AssayPoints;
    shown.avgSlope = assay ? number(reference.AssayAvgSlope, 2) : none;
    shown.assayNumDataPoints = assay ? QString::number(reference.AssayNumDataPoints) : none;
    // A guide of zero shows no value.
    shown.interceptGuide =
        reference.InterceptGuide != 0 ? number(reference.InterceptGuide, 0) : none;
    return shown;
}

qint32 CalibrationStatusText(qint32 lStatus)
{
    for (const StatusText &entry : StatusTexts)
        if (entry.status == lStatus)
            return entry.text;
    // A status missing from the table gives 0.
    return 0;
}
