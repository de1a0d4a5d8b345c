#include "platform/store/run/AutoPrintSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

const char *const Statements[] = {
    // Which finished samples print themselves: patients and controls out of the box.
    "ALTER TABLE Config ADD COLUMN Config_AutoPrintAdjustors INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_AutoPrintAdjustors IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_AutoPrintControls INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_AutoPrintControls IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_AutoPrintPatients INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_AutoPrintPatients IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_AutoPrintVerifiers INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_AutoPrintVerifiers IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_AutoPrintQC INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_AutoPrintQC IN (0, 1))",
    // Minutes a finished sample waits at most for its printout.
    "ALTER TABLE Config ADD COLUMN Config_MaxPrintInterval INTEGER NOT NULL DEFAULT 5"
    " CHECK (Config_MaxPrintInterval BETWEEN 1 AND 1440)",
    "ALTER TABLE Samples ADD COLUMN Samples_AutoPrinted INTEGER NOT NULL DEFAULT 0"
    " CHECK (Samples_AutoPrinted IN (0, 1))",
    // Samples stored before the automatic printing existed are not printed all at once.
    "UPDATE Samples SET Samples_AutoPrinted = 1",
    "CREATE INDEX Samples_NotAutoPrinted ON Samples (Samples_Kind) WHERE Samples_AutoPrinted = 0",
};

} // namespace

void AddAutoPrint(const Database &database)
{
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
