/*
 * Creates the one-row ShippedDates table and records in it the day the shipped laboratory's dates
 * count from. InUse chooses between two paths. A database with any session event, sample or
 * adjustment history records ShippedDatesWrittenAs and keeps every date. A database not yet used
 * records today, then shifts the seeded kit-lot times and dates and the control-lot expirations by
 * the days between the two. Empty date strings are left empty.
 */
#include "platform/store/catalogue/ShippedDatesSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

// True when any of the three tables holds a row; a query that returns no row counts as not in use.
bool InUse(const Database &database)
{
    SqlQuery used(database, QStringLiteral("SELECT EXISTS (SELECT 1 FROM SessionEvents)"
                                           " OR EXISTS (SELECT 1 FROM Samples)"
                                           " OR EXISTS (SELECT 1 FROM AdjustmentHistories)"));
    used.exec();
    return used.next() && used.value<bool>(0);
}

// Kit lots keep their times as UTC text with milliseconds, dates as ISO dates.
const char *const MoveStatements[] = {
    "UPDATE KitLots SET KitLots_Expiration = date(KitLots_Expiration, :days)"
    " WHERE KitLots_Expiration <> ''",
    "UPDATE KitLots SET KitLots_LastAdjustment ="
    " strftime('%Y-%m-%dT%H:%M:%fZ', KitLots_LastAdjustment, :days)"
    " WHERE KitLots_LastAdjustment <> ''",
    "UPDATE KitLots SET KitLots_AdjustmentDue ="
    " strftime('%Y-%m-%dT%H:%M:%fZ', KitLots_AdjustmentDue, :days)"
    " WHERE KitLots_AdjustmentDue <> ''",
    "UPDATE Controls SET Controls_Expiration = date(Controls_Expiration, :days)"
    " WHERE Controls_Expiration <> ''",
};

} // namespace

void DateShippedLaboratoryFromFirstStart(const Database &database)
{
    const bool inUse = InUse(database);
    const QDate day = inUse ? ShippedDatesWrittenAs : QDate::currentDate();
    // The CHECK on ShippedDates_ID allows only the id 1, so the table can never hold a second row.
    SqlQuery(database, QStringLiteral("CREATE TABLE ShippedDates ("
                                      " ShippedDates_ID INTEGER PRIMARY KEY"
                                      "  CHECK (ShippedDates_ID = 1),"
                                      " ShippedDates_Day TEXT NOT NULL)"))
        .exec();
    SqlQuery(database, QStringLiteral("INSERT INTO ShippedDates (ShippedDates_ID, ShippedDates_Day)"
                                      " VALUES (1, :day)"))
        .bind(QStringLiteral(":day"), day.toString(Qt::ISODate))
        .exec();
    // A database in use has nothing moved; its table still names the written-as day, the day its
    // seeded dates already count from.
    if (inUse)
        return;
    // First started six days after ShippedDatesWrittenAs, daysTo gives 6 and the modifier "6 days"
    // moves each stored date six days later; a clock set before the written-as day gives a
    // negative count and moves them earlier.
    const QString days = QStringLiteral("%1 days").arg(ShippedDatesWrittenAs.daysTo(day));
    for (const char *statement : MoveStatements)
        SqlQuery(database, QString::fromLatin1(statement))
            .bind(QStringLiteral(":days"), days)
            .exec();
}
