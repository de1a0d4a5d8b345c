#include "platform/store/catalogue/QCEntrySchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.
//
// A control lot goes with its links and their levels (the tables cascade); a lot that QC runs
// or worklist entries refer to cannot go, and the store refuses its deletion. The worklist picks
// a control's level from ControlLevels, so every level entered for a lot is offered there.

namespace {

const char *const Statements[] = {
    "ALTER TABLE Controls ADD COLUMN Controls_Source TEXT NOT NULL DEFAULT ''"
    " CHECK (length(Controls_Source) <= 20)",
    "ALTER TABLE Controls ADD COLUMN Controls_Expiration TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Tests ADD COLUMN Tests_UnitFactor REAL NOT NULL DEFAULT 0"
    " CHECK (Tests_UnitFactor >= 0)",
    "ALTER TABLE Tests ADD COLUMN Tests_QCAllowed INTEGER NOT NULL DEFAULT 1"
    " CHECK (Tests_QCAllowed IN (0, 1))",
    "CREATE INDEX TestsControls_ByTest ON TestsControls (TstCtl_TestsID)",

    "CREATE TRIGGER QCLevels_AtMostFour BEFORE INSERT ON QCLevels"
    " WHEN (SELECT COUNT(*) FROM QCLevels WHERE QCLevels_TstCtlID = NEW.QCLevels_TstCtlID) >= 4"
    " BEGIN SELECT RAISE(ABORT, 'A test of a control lot holds at most four levels'); END",

    "CREATE TRIGGER QCLevels_OfferNew AFTER INSERT ON QCLevels BEGIN"
    " INSERT OR IGNORE INTO ControlLevels (ControlLevels_ControlsID, ControlLevels_Level)"
    " SELECT TstCtl_ControlsID, NEW.QCLevels_LevelNum FROM TestsControls"
    " WHERE TstCtl_ID = NEW.QCLevels_TstCtlID; END",

    "CREATE TRIGGER QCLevels_OfferRenumbered AFTER UPDATE OF QCLevels_LevelNum ON QCLevels BEGIN"
    " INSERT OR IGNORE INTO ControlLevels (ControlLevels_ControlsID, ControlLevels_Level)"
    " SELECT TstCtl_ControlsID, NEW.QCLevels_LevelNum FROM TestsControls"
    " WHERE TstCtl_ID = NEW.QCLevels_TstCtlID; END",
};

// The source and expiration of the control lots the catalogue was seeded with.
const char *const SeededLots[] = {
    "UPDATE Controls SET Controls_Source = 'Tessaryn Controls',"
    " Controls_Expiration = '2027-11-30' WHERE Controls_Lot = 'TH2411'",
    "UPDATE Controls SET Controls_Source = 'Tessaryn Controls',"
    " Controls_Expiration = '2027-07-31' WHERE Controls_Lot = 'TM2407'",
    "UPDATE Controls SET Controls_Source = 'Tessaryn Controls',"
    " Controls_Expiration = '2027-09-30' WHERE Controls_Lot = 'AN2409'",
};

} // namespace

void AddQCEntry(const Database &database)
{
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
    for (const char *statement : SeededLots)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
