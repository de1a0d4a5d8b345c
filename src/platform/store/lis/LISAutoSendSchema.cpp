#include "platform/store/lis/LISAutoSendSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

const char *const Statements[] = {
    "ALTER TABLE Results ADD COLUMN Res_LISAutoSendDue INTEGER NOT NULL DEFAULT 0"
    " CHECK (Res_LISAutoSendDue IN (0, 1))",
    "CREATE INDEX Results_LISAutoSendDue ON Results (Res_ID) WHERE Res_LISAutoSendDue = 1",
    // A valid finished result (status 20 to 39) of a kind the settings send automatically, as
    // the settings are when it is stored: patients and controls.
    "CREATE TRIGGER Results_LISAutoSend AFTER INSERT ON Results"
    " WHEN NEW.Res_Status BETWEEN 20 AND 39"
    " AND ((NEW.Res_Type = 1 AND (SELECT Config_LISAutoSendPatients FROM Config) = 1)"
    " OR (NEW.Res_Type = 2 AND (SELECT Config_LISAutoSendControls FROM Config) = 1))"
    " BEGIN UPDATE Results SET Res_LISAutoSendDue = 1 WHERE Res_ID = NEW.Res_ID; END",
};

} // namespace

void AddLISAutoSendMark(const Database &database)
{
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
