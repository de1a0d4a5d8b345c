#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>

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
