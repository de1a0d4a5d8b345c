#include "platform/store/lis/LISScreenSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

const char *const Statements[] = {
    "ALTER TABLE LISOrders ADD COLUMN LISOrders_ResultsID INTEGER NOT NULL DEFAULT 0",
    "CREATE INDEX LISOrders_Pending ON LISOrders (LISOrders_ID) WHERE LISOrders_ResultsID = 0",
    "CREATE INDEX LISOrders_ByResult ON LISOrders (LISOrders_ResultsID)",
};

} // namespace

void AddLISOrderResults(const Database &database)
{
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}

void IndexResultsOnTheLISList(const Database &database)
{
    // Every number of a listed result the list needs, from an index of the listed ones alone:
    // the results long cleared from the list are never read.
    SqlQuery(database,
             QStringLiteral("CREATE INDEX Results_OnLISList ON Results (Res_ID, Res_TimeCreated,"
                            " Res_Type, Res_SamplesID, Res_TestsID, Res_Status, Res_SentStatus,"
                            " Res_Tagged, Res_Dilution) WHERE Res_ClearedFromLIS = 0"))
        .exec();
}
