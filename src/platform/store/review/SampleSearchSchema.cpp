#include "platform/store/review/SampleSearchSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

void IndexPatientsForTheSearch(const Database &database)
{
    for (const char *column : {"PS_AccNum", "PS_LastName", "PS_Identifier"})
        SqlQuery(database, QStringLiteral("CREATE INDEX PatientSamples_Search%1 ON PatientSamples"
                                          " (%2 COLLATE NOCASE)")
                               .arg(QLatin1String(column).mid(3), QLatin1String(column)))
            .exec();
}
