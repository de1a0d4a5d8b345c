/*
 * Schema step 9 as one ordered array of SQL run front to back, followed by the seed. Each CREATE
 * precedes the statements that refer to it: AdjustmentLevels references AdjustmentHistories, and
 * AdjustmentReplicates references AdjustmentLevels. The ALTER statements need KitLots and
 * Adjustors to exist already. They give those tables' existing rows the column defaults, for
 * example 14 adjustment days, slope 1, intercept 0, CV limit 10 and 2 minimum replicates.
 */
#include "platform/store/run/RunJudgement.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/run/RunJudgementSeed.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.
// Sample and result keys are plain indexed integers: those tables come with a later step.

namespace {

// The checks fix the ranges the judging code can rely on. Levels run 1 to 9, with one row per link
// and level, and mean, SD and multiplier are non-negative. Each test has one rule scheme from 0 to
// 3, while QCRuns only accepts schemes 1 to 3. Run status is 1 to 3 and history status at least 9.
// Replicate numbers start at 1 and are unique within their level. Cascades are declared from a
// TestsControls link to its levels, from a test to its rule row, and from a history to its levels
// and their replicates. QCRuns_ByTime is later dropped and rebuilt wider by IndexQCRunsForTheLog.
const char *const Statements[] = {
    "CREATE TABLE QCLevels ("
    " QCLevels_ID INTEGER PRIMARY KEY,"
    " QCLevels_TstCtlID INTEGER NOT NULL REFERENCES TestsControls (TstCtl_ID) ON DELETE CASCADE,"
    " QCLevels_LevelNum INTEGER NOT NULL CHECK (QCLevels_LevelNum BETWEEN 1 AND 9),"
    " QCLevels_Mean REAL NOT NULL CHECK (QCLevels_Mean >= 0),"
    " QCLevels_SD REAL NOT NULL CHECK (QCLevels_SD >= 0),"
    " QCLevels_LowLimit REAL NOT NULL,"
    " QCLevels_HighLimit REAL NOT NULL,"
    " QCLevels_SDMultiplier REAL NOT NULL CHECK (QCLevels_SDMultiplier >= 0),"
    " QCLevels_UseForQC INTEGER NOT NULL DEFAULT 0 CHECK (QCLevels_UseForQC IN (0, 1)),"
    " UNIQUE (QCLevels_TstCtlID, QCLevels_LevelNum))",

    "CREATE TABLE QCRules ("
    " QCRules_TestsID INTEGER PRIMARY KEY REFERENCES Tests (Tests_ID) ON DELETE CASCADE,"
    " QCRules_AssayType INTEGER NOT NULL DEFAULT 1,"
    " QCRules_QCRule INTEGER NOT NULL DEFAULT 0 CHECK (QCRules_QCRule BETWEEN 0 AND 3),"
    " QCRules_NumControls INTEGER NOT NULL DEFAULT 2 CHECK (QCRules_NumControls >= 0),"
    " QCRules_QCState INTEGER NOT NULL DEFAULT 0)",

    "CREATE TABLE QCRuns ("
    " QCRun_ID INTEGER PRIMARY KEY,"
    " QCRun_TestsID INTEGER NOT NULL REFERENCES Tests (Tests_ID),"
    " QCRun_TimeCompleted TEXT NOT NULL,"
    " QCRun_Status INTEGER NOT NULL CHECK (QCRun_Status IN (1, 2, 3)),"
    " QCRun_Rule TEXT NOT NULL,"
    " QCRun_QCRule INTEGER NOT NULL CHECK (QCRun_QCRule BETWEEN 1 AND 3),"
    " QCRun_ControlsID INTEGER NOT NULL REFERENCES Controls (Controls_ID),"
    " QCRun_LevelNum INTEGER NOT NULL,"
    " QCRun_KitLot INTEGER NOT NULL,"
    " QCRun_SamplesID INTEGER NOT NULL,"
    " QCRun_ResultsID INTEGER NOT NULL,"
    " QCRun_Value REAL NOT NULL,"
    " QCRun_Mean REAL NOT NULL,"
    " QCRun_SD REAL NOT NULL,"
    " QCRun_LowLimit REAL NOT NULL,"
    " QCRun_HighLimit REAL NOT NULL)",
    "CREATE INDEX QCRuns_ByTime ON QCRuns (QCRun_TimeCompleted)",
    "CREATE INDEX QCRuns_ByLevel ON QCRuns (QCRun_ControlsID, QCRun_TestsID, QCRun_LevelNum)",
    "CREATE INDEX QCRuns_BySample ON QCRuns (QCRun_SamplesID)",
    "CREATE INDEX QCRuns_ByResult ON QCRuns (QCRun_ResultsID)",

    "ALTER TABLE KitLots ADD COLUMN KitLots_Expiration TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE KitLots ADD COLUMN KitLots_StatusMode INTEGER NOT NULL DEFAULT 0",
    "ALTER TABLE KitLots ADD COLUMN KitLots_LastAdjustment TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE KitLots ADD COLUMN KitLots_AdjustmentDue TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE KitLots ADD COLUMN KitLots_AdjustmentDays INTEGER NOT NULL DEFAULT 14"
    " CHECK (KitLots_AdjustmentDays >= 1)",
    "ALTER TABLE KitLots ADD COLUMN KitLots_Slope REAL NOT NULL DEFAULT 1",
    "ALTER TABLE KitLots ADD COLUMN KitLots_Intercept REAL NOT NULL DEFAULT 0",
    "ALTER TABLE KitLots ADD COLUMN KitLots_SlopeLimitLow REAL NOT NULL DEFAULT 0",
    "ALTER TABLE KitLots ADD COLUMN KitLots_SlopeLimitHigh REAL NOT NULL DEFAULT 0",
    "ALTER TABLE KitLots ADD COLUMN KitLots_InterceptLimit REAL NOT NULL DEFAULT 0",
    "ALTER TABLE KitLots ADD COLUMN KitLots_CVLimit REAL NOT NULL DEFAULT 10",
    "ALTER TABLE KitLots ADD COLUMN KitLots_MinReplicates INTEGER NOT NULL DEFAULT 2"
    " CHECK (KitLots_MinReplicates >= 1)",

    "ALTER TABLE Adjustors ADD COLUMN Adjustors_TargetValue REAL NOT NULL DEFAULT 0",
    "ALTER TABLE Adjustors ADD COLUMN Adjustors_TargetCPS REAL NOT NULL DEFAULT 0",

    "CREATE TABLE AdjustmentHistories ("
    " AdjHist_ID INTEGER PRIMARY KEY,"
    " AdjHist_KitLotsID INTEGER NOT NULL REFERENCES KitLots (KitLots_ID),"
    " AdjHist_CalibrationDate TEXT NOT NULL,"
    " AdjHist_CalibrationStatus INTEGER NOT NULL CHECK (AdjHist_CalibrationStatus >= 9),"
    " AdjHist_Slope REAL NOT NULL DEFAULT 1,"
    " AdjHist_Intercept REAL NOT NULL DEFAULT 0,"
    " AdjHist_NumOfCalibrators INTEGER NOT NULL CHECK (AdjHist_NumOfCalibrators >= 1),"
    " AdjHist_SlopeLimitLow REAL NOT NULL DEFAULT 0,"
    " AdjHist_SlopeLimitHigh REAL NOT NULL DEFAULT 0,"
    " AdjHist_InterceptLimit REAL NOT NULL DEFAULT 0,"
    " AdjHist_CVLimit REAL NOT NULL DEFAULT 0)",
    "CREATE INDEX AdjustmentHistories_ByDate"
    " ON AdjustmentHistories (AdjHist_CalibrationDate, AdjHist_CalibrationStatus)",
    "CREATE INDEX AdjustmentHistories_ByKitLot"
    " ON AdjustmentHistories (AdjHist_KitLotsID, AdjHist_CalibrationStatus)",

    "CREATE TABLE AdjustmentLevels ("
    " AL_ID INTEGER PRIMARY KEY,"
    " AL_AdjustmentHistoriesID INTEGER NOT NULL"
    "  REFERENCES AdjustmentHistories (AdjHist_ID) ON DELETE CASCADE,"
    " AL_AdjustorsID INTEGER NOT NULL REFERENCES Adjustors (Adjustors_ID),"
    " AL_SamplesID INTEGER NOT NULL,"
    " AL_ResultsID INTEGER NOT NULL,"
    " AL_TargetValue REAL NOT NULL,"
    " AL_TargetCPS REAL NOT NULL,"
    " AL_MeanCPS REAL NOT NULL,"
    " AL_CV REAL NOT NULL,"
    " AL_OmittedReplicate INTEGER NOT NULL DEFAULT 0 CHECK (AL_OmittedReplicate >= 0))",
    "CREATE INDEX AdjustmentLevels_ByHistory"
    " ON AdjustmentLevels (AL_AdjustmentHistoriesID, AL_AdjustorsID)",
    "CREATE INDEX AdjustmentLevels_BySample ON AdjustmentLevels (AL_SamplesID)",
    "CREATE INDEX AdjustmentLevels_ByResult ON AdjustmentLevels (AL_ResultsID)",

    "CREATE TABLE AdjustmentReplicates ("
    " AdjRep_ID INTEGER PRIMARY KEY,"
    " AdjRep_AdjustmentLevelsID INTEGER NOT NULL"
    "  REFERENCES AdjustmentLevels (AL_ID) ON DELETE CASCADE,"
    " AdjRep_ReplicateNum INTEGER NOT NULL CHECK (AdjRep_ReplicateNum >= 1),"
    " AdjRep_CPS REAL NOT NULL,"
    " AdjRep_ReplicateTime TEXT NOT NULL,"
    " UNIQUE (AdjRep_AdjustmentLevelsID, AdjRep_ReplicateNum))",
};

} // namespace

void CreateRunJudgementTables(const Database &database)
{
    // Each statement gets its own SqlQuery, executed once and discarded, in array order.
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
    // Seeding comes last because it inserts into QCLevels and QCRules and writes the columns the
    // ALTER statements just added.
    SeedRunJudgement(database);
}
