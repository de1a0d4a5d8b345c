#pragma once

#include <QString>
#include <QtGlobal>

// The ratio of two result texts (see ReportManager::CalculateRatio).
QString RatioText(const QString &sNumerator, const QString &sDenominator, qint16 nDecimals,
                  qint32 lNumberFormat);
