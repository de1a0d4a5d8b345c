/*
 * Creates the worklist tables and their indexes. Each entry gets a shared Worklist row with a kind
 * from 1 to 4. It also gets one row in PatWL, CtlWL, AdjWL or VerWL, keyed by that entry's
 * Worklist_ID. Each WorklistTests row belongs to one entry. Every dependent table refers to
 * Worklist with ON DELETE CASCADE, so with foreign keys enforced, deleting an entry's Worklist row
 * also removes its kind row and its tests. CreateWorklist runs the statements in array order,
 * which creates each table before any index on it and creates Worklist before the tables that
 * refer to it.
 */
#include "platform/store/worklist/WorklistSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

// AUTOINCREMENT: a deleted entry's key is never given to a new one, so a screen still holding
// the key finds the entry gone instead of finding another.
const char *const Statements[] = {
    "CREATE TABLE Worklist ("
    " Worklist_ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " Worklist_Kind INTEGER NOT NULL CHECK (Worklist_Kind BETWEEN 1 AND 4),"
    " Worklist_SampleCupNum INTEGER NOT NULL DEFAULT 0"
    "  CHECK (Worklist_SampleCupNum BETWEEN 0 AND 999),"
    " Worklist_ManDilFact INTEGER NOT NULL DEFAULT 1"
    "  CHECK (Worklist_ManDilFact BETWEEN 0 AND 999),"
    " Worklist_SampleStatus INTEGER NOT NULL DEFAULT 0,"
    " Worklist_TimeCreated TEXT NOT NULL)",

    // Covers the selection of a record object: its kind's keys in order, with their cups.
    "CREATE INDEX Worklist_ByKind ON Worklist"
    " (Worklist_Kind, Worklist_ID, Worklist_SampleCupNum)",
    "CREATE INDEX Worklist_ByCup ON Worklist (Worklist_SampleCupNum)",

    "CREATE TABLE PatWL ("
    " PatWL_WorklistID INTEGER PRIMARY KEY"
    "  REFERENCES Worklist (Worklist_ID) ON DELETE CASCADE,"
    " PatWL_AccNum TEXT NOT NULL DEFAULT '',"
    " PatWL_LastName TEXT NOT NULL DEFAULT '',"
    " PatWL_FirstName TEXT NOT NULL DEFAULT '',"
    " PatWL_Identifier TEXT NOT NULL DEFAULT '',"
    " PatWL_Sex INTEGER NOT NULL DEFAULT 0 CHECK (PatWL_Sex IN (0, 1, 2)),"
    " PatWL_Birthdate TEXT NOT NULL DEFAULT ''"
    "  CHECK (PatWL_Birthdate = '' OR date(PatWL_Birthdate) IS PatWL_Birthdate),"
    " PatWL_PhysicianName TEXT NOT NULL DEFAULT '',"
    " PatWL_Comments TEXT NOT NULL DEFAULT '',"
    " PatWL_LinkToSampleID INTEGER NOT NULL DEFAULT 0)",

    "CREATE TABLE CtlWL ("
    " CtlWL_WorklistID INTEGER PRIMARY KEY"
    "  REFERENCES Worklist (Worklist_ID) ON DELETE CASCADE,"
    " CtlWL_ControlsID INTEGER NOT NULL REFERENCES Controls (Controls_ID),"
    " CtlWL_ControlLevel INTEGER NOT NULL CHECK (CtlWL_ControlLevel BETWEEN 0 AND 255))",

    "CREATE TABLE AdjWL ("
    " AdjWL_WorklistID INTEGER PRIMARY KEY"
    "  REFERENCES Worklist (Worklist_ID) ON DELETE CASCADE,"
    " AdjWL_AdjustorsID INTEGER NOT NULL REFERENCES Adjustors (Adjustors_ID))",

    "CREATE TABLE VerWL ("
    " VerWL_WorklistID INTEGER PRIMARY KEY"
    "  REFERENCES Worklist (Worklist_ID) ON DELETE CASCADE,"
    " VerWL_AccNum TEXT NOT NULL DEFAULT '',"
    " VerWL_VerifierLotNum TEXT NOT NULL DEFAULT '',"
    " VerWL_VerifierLevel INTEGER NOT NULL CHECK (VerWL_VerifierLevel BETWEEN 0 AND 255),"
    " VerWL_VerifierLowRange REAL NOT NULL,"
    " VerWL_VerifierHighRange REAL NOT NULL)",

    "CREATE INDEX CtlWL_ByControl ON CtlWL (CtlWL_ControlsID)",
    "CREATE INDEX AdjWL_ByAdjustor ON AdjWL (AdjWL_AdjustorsID)",

    "CREATE TABLE WorklistTests ("
    " WorklistTests_ID INTEGER PRIMARY KEY,"
    " WorklistTests_WorklistID INTEGER NOT NULL"
    "  REFERENCES Worklist (Worklist_ID) ON DELETE CASCADE,"
    " WorklistTests_TestCode TEXT NOT NULL DEFAULT '',"
    " WorklistTests_KitLot TEXT NOT NULL DEFAULT '',"
    " WorklistTests_Status TEXT NOT NULL DEFAULT '')",

    "CREATE INDEX WorklistTests_ByEntry ON WorklistTests (WorklistTests_WorklistID)",
};

} // namespace

// Meant for a store that lacks these tables: the CREATE statements have no IF NOT EXISTS, so a
// second run meets tables that already exist.
void CreateWorklist(const Database &database)
{
    // Latin-1 conversion is enough because every statement is plain ASCII text.
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
}
