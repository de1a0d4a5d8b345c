#include "platform/store/RatioUnitsSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

void WithdrawRatiosOfDifferentUnits(const Database &database)
{
    SqlQuery(database, QStringLiteral(
                           "UPDATE RatioDefConfig SET RDC_Active = 0 WHERE RDC_Active = 1"
                           " AND (SELECT Tests_CurrentUnit FROM Tests WHERE Tests_ID = RDC_Test1ID)"
                           " <> (SELECT Tests_CurrentUnit FROM Tests WHERE Tests_ID ="
                           " RDC_Test2ID)"))
        .exec();
}
