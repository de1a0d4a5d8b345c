/*
 * Works out the mode of a reagent pack's kit, either from the registry's standing of the lot or
 * from the instrument's report read against today. It also ranks modes so that WorseKitMode can
 * choose the one a pack is shown with. Weight gives any unlisted mode rank 1, between
 * NeedsAdjustment and Adjusted.
 */
#include "rules/KitStanding.h"

namespace {

// How much a mode holds a pack back: the higher, the worse.
int Weight(qint32 mode)
{
    switch (mode) {
    case PackKitMode::Expired:
        return 4;
    case PackKitMode::NotRegistered:
        return 3;
    case PackKitMode::NeedsAdjustment:
        return 2;
    case PackKitMode::Adjusted:
        return 0;
    default:
        return 1;
    }
}

} // namespace

bool KitExpired(const QDate &expiration, const QDate &today)
{
    // An invalid expiry never expires, and the expiry day itself is still good because the
    // comparison is strict.
    return expiration.isValid() && expiration < today;
}

qint32 PackKitModeOf(const std::optional<KitLotStanding> &registered, const QDate &packExpiration,
                     const QDateTime &now)
{
    // The registry's expiry wins for every known lot, even when it is invalid, so the pack's own
    // expiry then counts for nothing.
    const QDate expiration = registered ? registered->Expiration : packExpiration;
    if (KitExpired(expiration, now.date()))
        return PackKitMode::Expired;
    if (!registered || !registered->Registered)
        return PackKitMode::NotRegistered;
    // A due time equal to now already counts as due.
    const bool due = registered->AdjustmentDue.isValid() && registered->AdjustmentDue <= now;
    if (!registered->LastAdjustment.isValid() || registered->LastAdjustmentFailed || due)
        return PackKitMode::NeedsAdjustment;
    return PackKitMode::Adjusted;
}

qint32 ReportedKitMode(qint32 reportedMode, const QDate &reportedExpiration, const QDate &today)
{
    return KitExpired(reportedExpiration, today) ? PackKitMode::Expired : reportedMode;
}

qint32 WorseKitMode(qint32 first, qint32 second)
{
    // The strict > keeps the first mode when both weigh the same.
    return Weight(second) > Weight(first) ? second : first;
}
