#pragma once

#include <QLatin1String>

// The orders of the LIS host still pending for an accession, one row per ordered test, in the
// order they arrived (the key grows with each one).
namespace LISOrdersTable {

inline constexpr QLatin1String Name{"LISOrders"};
inline constexpr QLatin1String Id{"LISOrders_ID"};
inline constexpr QLatin1String AccNum{"LISOrders_AccNum"};
// WorklistKind::Patient or WorklistKind::Verifier.
inline constexpr QLatin1String Kind{"LISOrders_Kind"};
inline constexpr QLatin1String TestName{"LISOrders_TestName"};
inline constexpr QLatin1String PatientID{"LISOrders_PatientID"};
inline constexpr QLatin1String LastName{"LISOrders_LastName"};
inline constexpr QLatin1String FirstName{"LISOrders_FirstName"};
// ISO date, "" none.
inline constexpr QLatin1String Birthdate{"LISOrders_Birthdate"};
inline constexpr QLatin1String Sex{"LISOrders_Sex"};
inline constexpr QLatin1String Physician{"LISOrders_Physician"};
// StoredTime text.
inline constexpr QLatin1String Received{"LISOrders_Received"};
// The result that answers the order; 0 while it is pending.
inline constexpr QLatin1String ResultsId{"LISOrders_ResultsID"};

} // namespace LISOrdersTable
