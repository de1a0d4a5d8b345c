#include "platform/store/catalogue/KitRegistrySchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

const char *const Statements[] = {
    "ALTER TABLE KitLots ADD COLUMN KitLots_TestLot INTEGER NOT NULL DEFAULT 0"
    " CHECK (KitLots_TestLot BETWEEN 0 AND 32767)",
    "ALTER TABLE KitLots ADD COLUMN KitLots_ReagentLot INTEGER NOT NULL DEFAULT 0"
    " CHECK (KitLots_ReagentLot BETWEEN 0 AND 32767)",
    "ALTER TABLE KitLots ADD COLUMN KitLots_AssayType INTEGER NOT NULL DEFAULT 1",
    "ALTER TABLE KitLots ADD COLUMN KitLots_Registered INTEGER NOT NULL DEFAULT 1"
    " CHECK (KitLots_Registered IN (0, 1))",
    "ALTER TABLE KitLots ADD COLUMN KitLots_RegisteredAt TEXT NOT NULL DEFAULT ''",
    "CREATE INDEX KitLots_ByRegistered ON KitLots (KitLots_Registered, KitLots_TestsID)",
    // The seeded lots came without these: numbers of the same shape as registered ones.
    "UPDATE KitLots SET KitLots_TestLot = KitLots_LotNumber / 100 % 1000,"
    " KitLots_ReagentLot = KitLots_LotNumber % 1000",
};

} // namespace

void AddKitRegistry(const Database &database)
{
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
