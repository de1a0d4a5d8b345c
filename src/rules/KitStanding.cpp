#include "rules/KitStanding.h"

bool KitExpired(const QDate &expiration, const QDate &today)
{
    return expiration.isValid() && expiration < today;
}

qint32 PackKitModeOf(const std::optional<KitLotStanding> &registered, const QDate &packExpiration,
                     const QDateTime &now)
{
    const QDate expiration = registered ? registered->Expiration : packExpiration;
    if (KitExpired(expiration, now.date()))
        return PackKitMode::Expired;
    if (!registered || !registered->Registered)
        return PackKitMode::NotRegistered;
    const bool due = registered->AdjustmentDue.isValid() && registered->AdjustmentDue <= now;
    if (!registered->LastAdjustment.isValid() || registered->LastAdjustmentFailed || due)
        return PackKitMode::NeedsAdjustment;
    return PackKitMode::Adjusted;
}
