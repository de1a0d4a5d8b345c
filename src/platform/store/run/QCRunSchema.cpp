#include "platform/store/run/QCRunSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

void AddRunsToQCRuns(const Database &database)
{
    // A result stored before runs were known is a run of its own.
    const char *const statements[] = {
        "ALTER TABLE QCRuns ADD COLUMN QCRun_RunNumber INTEGER NOT NULL DEFAULT 0"
        " CHECK (QCRun_RunNumber >= 0)",
        "ALTER TABLE QCRuns ADD COLUMN QCRun_RunID INTEGER NOT NULL DEFAULT 0",
        "ALTER TABLE QCRuns ADD COLUMN QCRun_SDMultiplier REAL NOT NULL DEFAULT 0",
        "UPDATE QCRuns SET QCRun_RunID = QCRun_ID",
        "CREATE INDEX QCRuns_ByRun ON QCRuns (QCRun_TestsID, QCRun_RunID)",
    };
    for (const char *statement : statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
