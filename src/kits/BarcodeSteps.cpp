#include "kits/BarcodeSteps.h"

#include "components/KitData.h"

#include <optional>

namespace {

constexpr qsizetype AdjustorLength = 15;
constexpr qsizetype KitLength = 12;

quint8 BitOf(qint16 position)
{
    return quint8(1u << (position - 1));
}

BarcodeSteps::Step Refusal(qint32 text)
{
    BarcodeSteps::Step step;
    step.refusalText = text;
    return step;
}

// The refusals the library explains: a misread check digit, a code of another box. Nothing for
// its other answers.
std::optional<BarcodeSteps::Step> ExplainedRefusal(qint32 result)
{
    using namespace BarcodeSteps;
    if (result == KitBarcodeResult::BadCheckDigit)
        return Refusal(CheckDigitText);
    if (const qint16 box = KitBarcodeResult::BoxOfCode(result); box != 0) {
        Step step = Refusal(OtherBoxText);
        step.otherBox = box;
        return step;
    }
    return std::nullopt;
}

BarcodeSteps::Step AdjustorStep(bool enter, const QString &code,
                                const std::function<qint32(const QString &)> &check)
{
    using namespace BarcodeSteps;
    if (code.isEmpty() && !enter)
        return {};
    if (code.size() != AdjustorLength) {
        Step step = Refusal(AdjustorLengthText);
        step.clearKitBoxes = true;
        step.resetBits = enter;
        step.focusTo = enter ? 0 : -1;
        return step;
    }
    const qint32 result = check(code);
    Step step;
    if (result == KitBarcodeResult::Accepted) {
        step.clearKitBoxes = true;
        step.resetBits = true;
        step.focusTo = enter ? 1 : -1;
        step.newKit = true;
    } else {
        // Whatever the library answers other than acceptance, the code is not the kit's: it
        // must not stay in the box, where it would let kit code 1 through.
        step = ExplainedRefusal(result).value_or(Refusal(RefusedText));
    }
    step.checked = true;
    return step;
}

} // namespace

namespace BarcodeSteps {

Step Decide(qint16 position, bool enter, const QString &boxText, const QString &adjustorText,
            quint8 bits, const std::function<qint32(const QString &)> &check)
{
    if (position == 0)
        return AdjustorStep(enter, boxText.trimmed(), check);
    const QString code = position == 3 ? boxText : boxText.trimmed();
    const quint8 bit = BitOf(position);
    if (bits & bit) {
        Step step = Refusal(AlreadyAcceptedText);
        step.restoreCode = true;
        step.extraBeep = position == 2 && !enter;
        return step;
    }
    if (code.isEmpty() && !enter)
        return {};
    if (code.size() != KitLength)
        return Refusal(KitCodeText);
    if (position == 1 && adjustorText.trimmed().size() != AdjustorLength)
        return Refusal(PreconditionText);
    if (position == 3 && !(bits & BitOf(2)))
        return Refusal(PreconditionText);

    const qint32 result = check(code);
    Step step;
    step.checked = true;
    if (result == KitBarcodeResult::Accepted) {
        step.addBit = bit;
        step.registerKit = (bits | bit) == AllKitCodes;
        // The screen leads on: 1 to 2 on Enter; 2 to 3 and 3 back to 1 however the code was
        // taken, so a scan that ends without Enter goes on in the next box.
        if (!step.registerKit && (enter || position != 1))
            step.focusTo = qint16(position % 3 + 1);
        return step;
    }
    if (std::optional<Step> explained = ExplainedRefusal(result)) {
        explained->checked = true;
        return *explained;
    }
    if (result == KitBarcodeResult::Expired) {
        step.expiredKit = true;
        step.resetBits = true;
        step.focusTo = 0;
    } else if (result == KitBarcodeResult::Refused) {
        step.refusalText = RefusedText;
    } else if (result == KitBarcodeResult::StartAgain && position == 1) {
        step.refusalText = StartAgainText;
        step.startOver = true;
    } else {
        step.refusalText = KitCodeText;
    }
    return step;
}

} // namespace BarcodeSteps
