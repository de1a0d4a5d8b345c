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

void IndexQCRunsForTheLog(const Database &database)
{
    // The log reads a day's runs newest first from the time index alone, and finds the tests
    // with runs in a range one test at a time.
    const char *const statements[] = {
        "DROP INDEX QCRuns_ByTime",
        "CREATE INDEX QCRuns_ByTime ON QCRuns (QCRun_TimeCompleted, QCRun_ID, QCRun_TestsID,"
        " QCRun_Status, QCRun_Rule)",
        "CREATE INDEX QCRuns_ByTestTime ON QCRuns (QCRun_TestsID, QCRun_TimeCompleted)",
    };
    for (const char *statement : statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
