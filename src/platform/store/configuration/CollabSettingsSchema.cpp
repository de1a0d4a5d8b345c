/*
 * Adds the worklist's display formats and entry defaults to the Config table as columns, each with
 * a default and a CHECK on its range. It then creates ConfigEntryLabel and fills positions 1 to 9
 * with the English captions in EntryLabels order. The statements run in array order, so the label
 * table exists before the captions are inserted.
 */
#include "platform/store/configuration/CollabSettingsSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

// ALTER TABLE gives the existing configuration row each DEFAULT at once, for example date format
// 1, auto increment 1 and LIS mode 0.
const char *const Statements[] = {
    "ALTER TABLE Config ADD COLUMN Config_DateFormat INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_DateFormat BETWEEN 1 AND 3)",
    "ALTER TABLE Config ADD COLUMN Config_TimeFormat INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_TimeFormat BETWEEN 1 AND 2)",
    "ALTER TABLE Config ADD COLUMN Config_NumberFormat INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_NumberFormat BETWEEN 1 AND 2)",
    "ALTER TABLE Config ADD COLUMN Config_ExtendedView INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_ExtendedView IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_AutoIncrement INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_AutoIncrement IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_SkipName INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_SkipName IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_SkipDemographics INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_SkipDemographics IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_LISMode INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_LISMode BETWEEN 0 AND 3)",
    "CREATE TABLE ConfigEntryLabel ("
    " ConfigEntryLabel_Position INTEGER PRIMARY KEY"
    "  CHECK (ConfigEntryLabel_Position BETWEEN 1 AND 9),"
    " ConfigEntryLabel_Label TEXT NOT NULL)",
};

// The patient fields in screen order: cup, accession, last and first name, patient ID, sex,
// birth date, physician, comments.
const char *const EntryLabels[] = {
    "Sample Cup #", "Accession #", "Last Name", "First Name", "Patient ID",
    "Sex",          "Birth Date",  "Physician", "Comments",
};

} // namespace

void AddCollabSettings(const Database &database)
{
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
    // One prepared insert, rebound and rerun for each caption.
    SqlQuery label(database, QStringLiteral("INSERT INTO ConfigEntryLabel"
                                            " (ConfigEntryLabel_Position, ConfigEntryLabel_Label)"
                                            " VALUES (:position, :label)"));
    // Positions start at 1 to meet the CHECK: the nine captions take 1 to 9, and a tenth caption
    // would fail BETWEEN 1 AND 9.
    qint32 position = 1;
    for (const char *text : EntryLabels)
        label.bind(QStringLiteral(":position"), position++)
            .bind(QStringLiteral(":label"), QString::fromLatin1(text))
            .exec();
}
