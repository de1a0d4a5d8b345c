/*
 * Works out everything the kits screen shows of one kit as strings and flags in a KitDisplay,
 * using one lambda so every number goes through ShownNumber with the chosen number format. The
 * expiry is checked against the caller's today, and an expired kit shows the caller's text in
 * place of its date. The assay type decides the layout: the listed models fill the high adjustor,
 * intercept and intercept limit, and the percent model rewrites the low adjustor and parameter 2
 * cells. Nothing here touches a label.
 */
#include "kits/KitDisplay.h"

#include "components/Formatter.h"
#include "kits/ShownValues.h"
#include "rules/KitStanding.h"

#include <array>

namespace {

constexpr qint32 NeverAdjustedText = 365;
constexpr qint32 AdjustedText = 48;
constexpr qint32 NeedsAdjustmentText = 380;
// This value is passed to ShownNumber in place of a decimal count.
constexpr qint16 OwnDecimals = -1;
constexpr qint16 SlopeDecimals = 4;
// The one-adjustor model shown in percent.
constexpr qint16 PercentModel = 3;

bool TwoAdjustorModel(qint16 assayType)
{
    // Assay types treated as two-adjustor models.
    constexpr std::array<qint16, 5> models = {27, 2, 1, 10, 26};
    return std::find(models.cbegin(), models.cend(), assayType) != models.cend();
}

} // namespace

QString ShownKitDate(const Formatter &formatter, const QDate &date,
                     const KitDisplayFormats &formats)
{
    return formatter.FormatDate(date, 1, formats.date);
}

KitDisplay ShowKit(const KitInfo &kit, const Formatter &formatter, const KitDisplayFormats &formats,
                   const QDate &today, const QString &expiredText)
{
    const auto number = [&](double value, qint16 decimals) {
        return ShownNumber(formatter, value, decimals, formats.number);
    };
    KitDisplay shown;
    shown.testName = kit.TestName;
    shown.kitLot = QString::number(kit.KitLot);
    shown.testLot = QString::number(kit.TestLot);
    shown.reagentLot = QString::number(kit.ReagentLot);
    shown.adjustorLot = QString::number(kit.AdjustorLot);
    shown.expired = KitExpired(kit.KitExpiration, today);
    shown.expiration =
        shown.expired ? expiredText : ShownKitDate(formatter, kit.KitExpiration, formats);
    switch (kit.AdjustmentStatus) {
    case KitAdjustmentState::NeverAdjusted:
        shown.statusText = NeverAdjustedText;
        break;
    case KitAdjustmentState::Adjusted:
        shown.statusText = AdjustedText;
        break;
    case KitAdjustmentState::NeedsAdjustment:
        shown.statusText = NeedsAdjustmentText;
        shown.statusRed = true;
        break;
    // Any other state leaves the status text at 0 and not red.
    default:
        break;
    }
    // The last adjustment stays empty for a kit never adjusted or with no valid date.
    if (kit.AdjustmentStatus != KitAdjustmentState::NeverAdjusted && kit.LastAdjustment.isValid())
        shown.lastAdjustment = formatter.FormatDate(kit.LastAdjustment, 1, formats.date);
    const double parameters[] = {kit.Parameter1, kit.Parameter2, kit.Parameter3, kit.Parameter4};
    // Each of the four parameters is shown with the same decimals value.
    for (qsizetype i = 0; i < 4; ++i)
        shown.parameters[i] = number(parameters[i], OwnDecimals);
    // The limits are read against the slope beside them: both with the slope's decimals.
    shown.slope = number(kit.Slope, SlopeDecimals);
    shown.slopeLimits = number(kit.SlopeLimitLow, SlopeDecimals) + QStringLiteral(" - ") +
                        number(kit.SlopeLimitHigh, SlopeDecimals);
    shown.twoAdjustors = TwoAdjustorModel(kit.AssayType);
    shown.lowCPS = number(kit.LowAdjustorCPS, 0);
    // Only two-adjustor models fill the high adjustor, intercept and intercept limit; otherwise
    // those cells stay empty.
    if (shown.twoAdjustors) {
        shown.highCPS = number(kit.HighAdjustorCPS, 0);
        shown.intercept = number(kit.Intercept, 0);
        shown.interceptLimit = number(kit.InterceptLimit, OwnDecimals);
    } else if (kit.AssayType == PercentModel) {
        shown.parameters[1] = number(kit.Parameter2, OwnDecimals) + QStringLiteral(" %");
        shown.lowCPS = number(kit.Parameter1, OwnDecimals);
    }
    return shown;
}
