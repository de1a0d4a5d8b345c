#include "platform/store/review/ReviewSettingsSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

void AddReviewSettings(const Database &database)
{
    SqlQuery(database,
             QStringLiteral("ALTER TABLE Config ADD COLUMN Config_AltPatientReport INTEGER NOT NULL"
                            " DEFAULT 0 CHECK (Config_AltPatientReport IN (0, 1))"))
        .exec();
}
