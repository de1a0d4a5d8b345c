#include "platform/store/lis/LISExchangeSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

const char *const Statements[] = {
    "ALTER TABLE Results ADD COLUMN Res_LISQueued INTEGER NOT NULL DEFAULT 0",
    "CREATE INDEX Results_LISQueued ON Results (Res_LISQueued) WHERE Res_LISQueued > 0",
    "ALTER TABLE LISOrders ADD COLUMN LISOrders_PatientID TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE LISOrders ADD COLUMN LISOrders_LastName TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE LISOrders ADD COLUMN LISOrders_FirstName TEXT NOT NULL DEFAULT ''",
    // ISO date, "" none.
    "ALTER TABLE LISOrders ADD COLUMN LISOrders_Birthdate TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE LISOrders ADD COLUMN LISOrders_Sex INTEGER NOT NULL DEFAULT 0"
    " CHECK (LISOrders_Sex IN (0, 1, 2))",
    "ALTER TABLE LISOrders ADD COLUMN LISOrders_Physician TEXT NOT NULL DEFAULT ''",
    // UTC ISO text with milliseconds, so that text order is time order.
    "ALTER TABLE LISOrders ADD COLUMN LISOrders_Received TEXT NOT NULL DEFAULT ''",
};

} // namespace

void AddLISExchange(const Database &database)
{
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
