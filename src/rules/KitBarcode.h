#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

// Results of KitCollab::CheckBarcode.
namespace KitBarcodeResult {
inline constexpr qint32 Accepted = 0;
// Not a code of this position: length, characters, check digit, a field out of range, an
// unknown test, a date that does not exist, or a one-adjustor model with high counts.
inline constexpr qint32 Refused = 1;
// Kit code 1 of another kit lot than the adjustor code, or before any adjustor code: the
// registration starts again.
inline constexpr qint32 StartAgain = 2;
// Kit code 2 or 3 of another kit lot than the codes accepted so far.
inline constexpr qint32 OtherKit = 3;
// Well formed, but its check digit does not fit its characters: a misread or a typing error.
inline constexpr qint32 BadCheckDigit = 4;
// Kit code 1 of a kit whose expiry day has passed: an expired kit is not registered.
inline constexpr qint32 Expired = 5;
// A good code of another box (position 1 to 3): CodeOfBox(position).
inline constexpr qint32 CodeOfBox(qint16 position)
{
    return 10 + position;
}
// The box a CodeOfBox answer names; 0 for any other answer.
inline constexpr qint16 BoxOfCode(qint32 result)
{
    return result >= CodeOfBox(0) && result <= CodeOfBox(3) ? qint16(result - CodeOfBox(0)) : 0;
}
} // namespace KitBarcodeResult

// The content of the four kit bar codes (components/KitData.h describes it). Only the fields of
// the code's position are meaningful.
struct KitBarcode
{
    qint16 position = 0;
    qint16 kitLot = 0;
    // Position 0.
    QString testName;
    qint16 adjustorLot = 0;
    double interceptLimit = 0;
    // Position 1.
    QDate expiration;
    qint16 model = 0;
    qint16 replicates = 0;
    // Position 2.
    qint16 testLot = 0;
    qint16 reagentLot = 0;
    qint16 slopeWindow = 0; // percent
    // Position 3.
    qint32 lowCPS = 0;
    qint32 highCPS = 0;
};

namespace KitBarcodes {

inline constexpr qsizetype AdjustorLength = 15;
inline constexpr qsizetype KitLength = 12;

// True for the curve models that use two adjustor levels.
bool TwoAdjustors(qint16 model);
// The check digit of the code's characters before it, at that position.
QChar CheckDigit(qint16 position, QStringView body);
// The fields of a well-formed code of that position with a right check digit; nothing else.
// The test code is not looked up here.
std::optional<KitBarcode> Read(const QString &code, qint16 position);
// Why Read refused the code at that position (a KitBarcodeResult): a good kit code of another
// box, a check digit that does not fit, or Refused.
qint32 WhyRefused(const QString &code, qint16 position);
// The code of the fields (the inverse of Read), with its check digit.
QString Compose(const KitBarcode &fields);

} // namespace KitBarcodes
