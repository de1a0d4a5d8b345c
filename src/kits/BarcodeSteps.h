#pragma once

#include <QString>
#include <QtGlobal>
#include <functional>

// What the kits screen does with a bar code when Enter is pressed in its box or the focus
// leaves it. Position 0 is the adjustor box, 1 to 3 the kit boxes; the accepted kit codes are
// bits 1, 2 and 4. The steps are taken in order and the first that applies decides.
namespace BarcodeSteps {

inline constexpr quint8 AllKitCodes = 7;

// Refusal texts.
inline constexpr qint32 AlreadyAcceptedText = 90;
inline constexpr qint32 RefusedText = 147;
inline constexpr qint32 StartAgainText = 66;
inline constexpr qint32 PreconditionText = 437;
inline constexpr qint32 KitCodeText = 619;
inline constexpr qint32 AdjustorLengthText = 620;
inline constexpr qint32 CheckDigitText = 5956;
// "%1": the box the code belongs in.
inline constexpr qint32 OtherBoxText = 5957;

struct Step
{
    qint32 refusalText = 0; // 0: no refusal
    // The box a code of another box belongs in (OtherBoxText), else 0.
    qint16 otherBox = 0;
    // Only after a refusal of an accepted code: the box shows its code again.
    bool restoreCode = false;
    // The leave check of an accepted kit code 2 beeps once before its refusal.
    bool extraBeep = false;
    bool checked = false; // the code went to the kit library
    bool clearKitBoxes = false;
    bool resetBits = false;
    quint8 addBit = 0;
    // The box that gets the focus, -1 none.
    qint16 focusTo = -1;
    // The registration starts over (the Add button's clearing).
    bool startOver = false;
    // All three kit codes are in: the kit is registered.
    bool registerKit = false;
    // An adjustor code was accepted: the kit library holds a new kit, and a question about the
    // one before (which lot it replaces) has nothing left to answer for.
    bool newKit = false;
    // The kit has expired: the registration ends with every box emptied and a notice naming
    // its expiry day.
    bool expiredKit = false;
};

// boxText is the box's text as typed; check asks the kit library (KitBarcodeResult) and is
// called only when the code gets that far.
Step Decide(qint16 position, bool enter, const QString &boxText, const QString &adjustorText,
            quint8 bits, const std::function<qint32(const QString &)> &check);

} // namespace BarcodeSteps
