#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

// Whether the kit has expired: a kit is good through its expiry day, and one whose expiry is
// not known does not expire.
bool KitExpired(const QDate &expiration, const QDate &today);

// The status mode of a reagent pack's kit as the instrument reports it (its KIT message) and the
// reagent status screen reads it.
namespace PackKitMode {
// Its kit lot is registered for the pack's test and adjusted: the pack gives its tests.
inline constexpr qint32 Adjusted = 10;
// The kit has expired: the pack gives no test.
inline constexpr qint32 Expired = 13;
// Its kit lot is not registered for the pack's test (never, or replaced or deleted since): the
// pack gives no test.
inline constexpr qint32 NotRegistered = 14;
// Its kit lot was never adjusted (the pack gives no test until it is), or its adjustment is
// due or its last adjustment failed (it gives its tests by the earlier curve meanwhile).
inline constexpr qint32 NeedsAdjustment = 15;
} // namespace PackKitMode

// What the kit registry holds of one kit lot of a test.
struct KitLotStanding
{
    bool Registered = false;
    QDate Expiration;         // invalid: none known
    QDateTime LastAdjustment; // null: never adjusted
    QDateTime AdjustmentDue;  // null: none
    bool LastAdjustmentFailed = false;
};

// The mode of a pack whose kit lot the registry holds as given (nothing: the registry does not
// know the lot); packExpiration is the expiry the pack itself carries, which counts only for a
// lot the registry does not know. The first that applies decides: expired, not registered, in
// need of adjustment, adjusted.
qint32 PackKitModeOf(const std::optional<KitLotStanding> &registered, const QDate &packExpiration,
                     const QDateTime &now);

// What the instrument's word on a pack's kit (its mode and its expiry) says once the expiry is read
// against today: a kit whose expiry day has passed has expired, whatever mode it was given.
qint32 ReportedKitMode(qint32 reportedMode, const QDate &reportedExpiration, const QDate &today);

// The worse of two modes of a pack's kit, the one its pack is shown with: expired, then not
// registered, then in need of adjustment, then any other mode the instrument gives, then
// adjusted. Of two alike the first stands.
qint32 WorseKitMode(qint32 first, qint32 second);
