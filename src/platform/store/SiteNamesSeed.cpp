#include "platform/store/SiteNamesSeed.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

void NameSimulatedSite(const Database &database)
{
    SqlQuery(database,
             QStringLiteral("UPDATE Config SET Config_LabName = :lab,"
                            " Config_InstrumentNumber = :instrument"
                            " WHERE Config_LabName = '' AND Config_InstrumentNumber = ''"))
        .bind(QStringLiteral(":lab"), QStringLiteral("TESSARYN Simulated Laboratory"))
        .bind(QStringLiteral(":instrument"), QStringLiteral("SIM-0001"))
        .exec();
}
