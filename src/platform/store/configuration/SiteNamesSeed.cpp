#include "platform/store/configuration/SiteNamesSeed.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

void NameSimulatedSite(const Database &database)
{
    // A database that has seen a session or a sample is a laboratory's own: its names, set or
    // not, stay as they are.
    SqlQuery(database, QStringLiteral("UPDATE Config SET Config_LabName = :lab,"
                                      " Config_InstrumentNumber = :instrument"
                                      " WHERE Config_LabName = '' AND Config_InstrumentNumber = ''"
                                      " AND NOT EXISTS (SELECT 1 FROM SessionEvents)"
                                      " AND NOT EXISTS (SELECT 1 FROM Samples)"))
        .bind(QStringLiteral(":lab"), QStringLiteral("TESSARYN Simulated Laboratory"))
        .bind(QStringLiteral(":instrument"), QStringLiteral("SIM 0001"))
        .exec();
}
