#pragma once

#include <QDate>
#include <QLatin1String>
#include <QString>

// The columns the QC data entry adds to the catalogue: a control lot's source and expiration,
// and a test's unit factor and whether its control levels may be used for automated QC.

namespace ControlLotColumns {
inline constexpr QLatin1String Source{"Controls_Source"};
// ISO 8601 date; "" none.
inline constexpr QLatin1String Expiration{"Controls_Expiration"};
} // namespace ControlLotColumns

namespace TestQCColumns {
// Reporting units per storage unit; 0 when they are the same.
inline constexpr QLatin1String UnitFactor{"Tests_UnitFactor"};
inline constexpr QLatin1String QCAllowed{"Tests_QCAllowed"};
} // namespace TestQCColumns

inline QString StoredDate(const QDate &date)
{
    return date.isValid() ? date.toString(Qt::ISODate) : QString();
}

inline QDate ReadStoredDate(const QString &stored)
{
    return QDate::fromString(stored, Qt::ISODate);
}
