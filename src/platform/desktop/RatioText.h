#pragma once

#include <QString>
#include <QtGlobal>

// What RatioText gives for a ratio that cannot be computed from its members' texts.
inline constexpr QLatin1String NoRatioText{"-999"};

// The ratio of two result texts (see ReportManager::CalculateRatio).
QString RatioText(const QString &sNumerator, const QString &sDenominator, qint16 nDecimals,
                  qint32 lNumberFormat);
