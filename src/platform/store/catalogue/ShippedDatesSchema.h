#pragma once

#include <QDate>
#include <QLatin1String>

class Database;

// Migration: a new database dates the shipped laboratory from its first start. The seeded kit
// lots (expiration, last adjustment, adjustment due) and control lots (expiration) were written
// as of ShippedDatesWrittenAs; a database not yet used (no session event, no sample, no
// adjustment) moves them all by the days from then to its first start, so that its kits are in
// date and adjusted whenever it is first started. A database in use keeps its dates. The day
// they count from is kept in ShippedDatesTable for the simulated instrument, which dates its
// message file from the same day.
void DateShippedLaboratoryFromFirstStart(const Database &database);

inline const QDate ShippedDatesWrittenAs{2026, 12, 14};

// One row: the day the shipped laboratory's dates count from (ISO 8601).
namespace ShippedDatesTable {
inline constexpr QLatin1String Name{"ShippedDates"};
inline constexpr QLatin1String Day{"ShippedDates_Day"};
} // namespace ShippedDatesTable
