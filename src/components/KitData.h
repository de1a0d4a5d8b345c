#pragma once

#include "components/RecordNavigation.h"
#include "rules/KitBarcode.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The kit library: the reagent kit lots registered on the instrument, a navigator over them and
// the registration of a new kit lot from its four bar codes. New<KitCollab>() gives one on the
// current database. A kit lot registered here is the one the instrument runs its test with from
// the next sample on; a deleted one is no longer run (its stored results and adjustments stay).
// A test holds at most two registered kit lots.
//
// Bar codes. The scanner is a keyboard: a code arrives as typed characters. Digits are ASCII
// "0" to "9"; the test code is 1 to 4 capital letters or digits, padded on the right with "-".
//
//   position 0, adjustor code, 15 characters:  TTTT KKK AAAAA II C
//     TTTT   test code (a test of the catalogue)
//     KKK    kit lot, 001 to 999
//     AAAAA  adjustor lot, 00001 to 32767
//     II     intercept limit in hundreds of counts per second (00 to 99)
//   position 1, kit code 1, 12 characters:     KKK YYMMDD M R C
//     YYMMDD expiry date, year 20YY
//     M      curve model: 1, 2 two adjustors (linear); 3 one adjustor, percent; 4 one adjustor
//     R      replicates an adjustor level needs, 1 to 4
//   position 2, kit code 2, 12 characters:     KKK LLL GGG WW C
//     LLL    test unit lot, 001 to 999
//     GGG    reagent lot, 001 to 999
//     WW     slope window in percent either side of the expected slope, 01 to 50
//   position 3, kit code 3, 12 characters:     KKK HHHH JJJJ C
//     HHHH   counts of the low adjustor in hundreds of counts per second, 0001 to 9999
//     JJJJ   counts of the high adjustor in hundreds (0000 for a one-adjustor model)
//
//   C is a check digit over the position digit followed by the code's other characters: each
//   character has a value (digit 0 to 9, letter A to Z 10 to 35, "-" 36), the values are
//   weighted 3, 1, 3, 1 ... from the position digit on, and C makes the sum a multiple of 10.
//   A code typed into the wrong box therefore fails its check.
//
// The adjustor values (what each level stands for) are those of the test's earlier kit lots;
// a test that never had a kit lot cannot be registered, and neither can a kit whose expiry day
// has passed: its kit code 1 is refused (KitBarcodeResult::Expired), and it is never saved. The
// expected curve runs through the two adjustors' counts (one adjustor: through the origin), the
// slope limits are the window around its slope, and a new kit lot is never adjusted until its first
// adjustment.
//
// resources/kits/barcodes.txt lists valid sets of four codes for the catalogue's tests, so a
// kit can be registered by typing.

// What KitInfo::AdjustmentStatus holds.
namespace KitAdjustmentState {
inline constexpr qint32 NeverAdjusted = 0;
// The last adjustment failed, or the adjustment is due.
inline constexpr qint32 NeedsAdjustment = 2;
inline constexpr qint32 Adjusted = 10;
} // namespace KitAdjustmentState

// One registered kit lot as the kits screen shows it.
struct KitInfo
{
    QString TestName;
    // 32-bit: a lot the catalogue came with had five digits before it was renumbered.
    qint32 KitLot = 0;
    qint16 TestLot = 0;
    qint16 ReagentLot = 0;
    qint16 AdjustorLot = 0;
    QDate KitExpiration;
    qint32 HighAdjustorCPS = 0;
    qint32 LowAdjustorCPS = 0;
    // The low adjustor's value, the CV limit of a level in percent, the replicates a level
    // needs and the days an adjustment holds.
    double Parameter1 = 0;
    double Parameter2 = 0;
    double Parameter3 = 0;
    double Parameter4 = 0;
    // Null: never adjusted.
    QDateTime LastAdjustment;
    double Slope = 0;
    double SlopeLimitLow = 0;
    double SlopeLimitHigh = 0;
    double Intercept = 0;
    double InterceptLimit = 0;
    qint32 AdjustmentStatus = KitAdjustmentState::NeverAdjusted;
    // The curve model: 1, 2, 10, 26 and 27 use two adjustors, every other one.
    qint16 AssayType = 0;
};

// The registered kit lots of the pending kit's test.
struct KitConflictInfo
{
    QString TestName; // "" when the test has none
    qint32 KitLot1 = 0;
    qint32 KitLot2 = 0; // 0 when it has one
    // The pending kit's own lot; it may be one of the two above (registered already).
    qint32 PendingKitLot = 0;
    // The pending kit's expiry, and whether it had passed when the library answered (a kit
    // whose codes were taken before midnight may have expired since): it is not registered.
    QDate PendingExpiration;
    bool PendingExpired = false;

    bool PendingRegistered() const
    {
        return !TestName.isEmpty() && (PendingKitLot == KitLot1 || PendingKitLot == KitLot2);
    }
};

// The navigator steps through the registered kit lots in test code order, then kit lot order
// (RecordNavigation.h); both ends are True when no kit lot is registered. CurrentKit raises the
// "no current record" error (0x800A0BCD) when it stands on none. A failed read or write raises a
// store error.
class KitCollab : public RecordNavigation
{
public:
    // False when there is nothing before; Bof is then True.
    virtual bool MovePrevious() = 0;
    // True when that kit lot of that test is now current; False, with the position unchanged,
    // when it is not registered. Kit lot 0 (a search by test code alone) finds the test's first
    // registered kit lot in the navigator's order.
    virtual bool FindKit(const QString &sTestName, qint32 nKitLot) = 0;
    virtual KitInfo CurrentKit() = 0;

    // Checks one bar code into the pending kit (KitBarcodeResult). An accepted adjustor code
    // starts a new pending kit.
    virtual qint32 CheckBarcode(const QString &sBarcode, qint16 nPosition) = 0;
    virtual KitConflictInfo ConflictInfo() = 0;
    // Registers the pending kit when all four codes are in, it has not expired, its lot is not
    // registered yet and its test holds fewer than two lots; it is then current. False,
    // changing nothing, else.
    virtual bool Save() = 0;
    // Registers the pending kit in place of the one registered lot of its test, in one step;
    // False, changing nothing, for a kit that has expired.
    virtual bool SaveOverwrite() = 0;
    // True when that registered kit lot was removed from the registered ones.
    virtual bool DeleteKitLot(const QString &sTestName, qint32 nKitLot) = 0;
};
