/*
 * Adds the LIS link's columns to Config. Each column has a NOT NULL default that also fills the
 * existing configuration row, and each numeric column has a CHECK on its allowed values.
 * AddLISSettings runs the statements one after another in list order, each in its own SqlQuery,
 * with no transaction in this code.
 */
#include "platform/store/configuration/LISSettingsSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

// Flag columns accept only 0 or 1. Config_LISBaudRate accepts its default of 0 or one of eight
// listed rates, so 9600 passes and 9601 is rejected by the database.
const char *const Statements[] = {
    "ALTER TABLE Config ADD COLUMN Config_LISPassword TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Config ADD COLUMN Config_LISReceiverID TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Config ADD COLUMN Config_LISSenderID TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Config ADD COLUMN Config_LISBaudRate INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_LISBaudRate IN (0, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200))",
    "ALTER TABLE Config ADD COLUMN Config_LISCOMParameters TEXT NOT NULL DEFAULT 'N81'",
    "ALTER TABLE Config ADD COLUMN Config_LISSerialPort TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Config ADD COLUMN Config_LISDiagnostics INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_LISDiagnostics IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISDisplayPatients INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_LISDisplayPatients IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISDisplayControls INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_LISDisplayControls IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISHideSent INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_LISHideSent IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISAutoSendPatients INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_LISAutoSendPatients IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISInvalidAdjustment INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_LISInvalidAdjustment IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISInvalidControls INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_LISInvalidControls IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISAutoSendControls INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_LISAutoSendControls IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISSendMode INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_LISSendMode IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISDisplayMode INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_LISDisplayMode IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISHepSendMode INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_LISHepSendMode IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISHepDisplayMode INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_LISHepDisplayMode IN (0, 1))",
};

} // namespace

void AddLISSettings(const Database &database)
{
    // Each statement gets a fresh SqlQuery and takes no parameters, so its text runs as written.
    // Run against a Config that already has these columns, the first ALTER would fail on a
    // duplicate column.
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
