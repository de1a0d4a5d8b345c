#pragma once

#include "components/AdjustmentLog.h"

#include <QString>
#include <functional>

// What the adjustment log and the detail sheet show of an adjustment, as plain rules.

// A number with that many decimals in the display format.
using NumberShown = std::function<QString(double dValue, qint16 nDecimals)>;
// A text of the string table.
using TextShown = std::function<QString(qint32 lNumber)>;

// The kit had expired when the adjustment was made: its expiry day ended before it.
bool KitExpiredAt(const QDateTime &kitExpiration, const QDateTime &calibrationDate);

// What the error cell of a log row says: nothing, the failure or the expired kit.
enum class AdjustmentError { None, Failed, Expired };
AdjustmentError AdjustmentErrorOf(const AdjLogAdjustment &adjustment);

// The error, slope and intercept cells of a log row.
struct AdjustmentCells
{
    QString error;
    QString slope;
    QString intercept;
};
AdjustmentCells AdjustmentRowCells(const AdjLogAdjustment &adjustment, const NumberShown &number,
                                   const TextShown &text);

// The evaluation part of the detail sheet.
struct AdjustmentEvaluation
{
    bool oneAdjustor = false;
    // One adjustor.
    QString adjIndex;
    QString prevIndex;
    // Two adjustors.
    QString slope;
    QString intercept;
    QString instNumDataPoints;
    QString instSlopeRange;
    QString prevSlopeRange;
    QString avgSlope;
    QString assayNumDataPoints;
    QString interceptGuide;
};
AdjustmentEvaluation EvaluateAdjustment(const AdjLogAdjustment &adjustment,
                                        const AdjLogReference &reference, double dPreviousSlope,
                                        quint8 byNumOfCalibrators, const NumberShown &number,
                                        const TextShown &text);

// The status line of the detail sheet: a text number, 0 for none.
qint32 CalibrationStatusText(qint32 lStatus);
