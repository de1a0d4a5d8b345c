/*
 * Creates the tables of stored samples, their results and their ratio results, adds the two test
 * columns those rows depend on, and seeds test ranges, decimals and ratio definitions for tests it
 * finds by name. CreateSamplesAndResults runs Statements in array order and then SeedCatalogue,
 * which needs the new TestRanges and RatioDefConfig tables and the Tests_Decimals column.
 * LetResultsNameNoKitLot is a separate step that lets Res_KitLotsID be NULL by editing the stored
 * definition of Results in place. The Tests and KitLots tables must already exist, since the
 * statements alter or reference them.
 */
#include "platform/store/run/SamplesSchema.h"

#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <QScopeGuard>

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

// Run in array order: a table comes before any table that references it (Samples before its four
// kind tables, Results and RatioResults; Results before RatioResults), and every index comes after
// its table.
const char *const Statements[] = {
    "ALTER TABLE Tests ADD COLUMN Tests_Decimals INTEGER NOT NULL DEFAULT 2"
    " CHECK (Tests_Decimals BETWEEN 0 AND 6)",
    // 1 quantitative; 3 a result without units.
    "ALTER TABLE Tests ADD COLUMN Tests_AssayType INTEGER NOT NULL DEFAULT 1",

    // A limit of -1 is no limit; operators 0 none, 1 <, 2 <=, 3 >, 4 >=.
    "CREATE TABLE TestRanges ("
    " TR_ID INTEGER PRIMARY KEY,"
    " TR_TestsID INTEGER NOT NULL REFERENCES Tests (Tests_ID) ON DELETE CASCADE,"
    " TR_RangeNum INTEGER NOT NULL CHECK (TR_RangeNum BETWEEN 1 AND 7),"
    " TR_RangeName TEXT NOT NULL,"
    " TR_LowLimit REAL NOT NULL,"
    " TR_HighLimit REAL NOT NULL,"
    " TR_LowOperator INTEGER NOT NULL DEFAULT 0 CHECK (TR_LowOperator BETWEEN 0 AND 4),"
    " TR_HighOperator INTEGER NOT NULL DEFAULT 0 CHECK (TR_HighOperator BETWEEN 0 AND 4),"
    " UNIQUE (TR_TestsID, TR_RangeNum))",

    // The result of test 1 divided by that of test 2, times 100.
    "CREATE TABLE RatioDefConfig ("
    " RDC_ID INTEGER PRIMARY KEY,"
    " RDC_RatioName TEXT NOT NULL UNIQUE CHECK (RDC_RatioName <> ''),"
    " RDC_Test1ID INTEGER NOT NULL REFERENCES Tests (Tests_ID),"
    " RDC_Test2ID INTEGER NOT NULL REFERENCES Tests (Tests_ID),"
    " RDC_Active INTEGER NOT NULL DEFAULT 0 CHECK (RDC_Active IN (0, 1)),"
    " RDC_Visible INTEGER NOT NULL DEFAULT 1 CHECK (RDC_Visible IN (0, 1)),"
    " RDC_Editable INTEGER NOT NULL DEFAULT 0 CHECK (RDC_Editable IN (0, 1)),"
    " CHECK (RDC_Test1ID <> RDC_Test2ID))",

    // AUTOINCREMENT: a key a screen or the LIS still holds never names another sample.
    // Samples_WorklistID keeps the key of an entry that has left the worklist, so it is no
    // reference.
    "CREATE TABLE Samples ("
    " Samples_ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " Samples_SampleID INTEGER NOT NULL,"
    " Samples_Kind INTEGER NOT NULL CHECK (Samples_Kind BETWEEN 1 AND 4),"
    " Samples_WorklistID INTEGER NOT NULL,"
    " Samples_Status INTEGER NOT NULL,"
    " Samples_CupNum INTEGER NOT NULL CHECK (Samples_CupNum BETWEEN 0 AND 999),"
    " Samples_TimeRead TEXT NOT NULL)",

    "CREATE TABLE PatientSamples ("
    " PS_SamplesID INTEGER PRIMARY KEY REFERENCES Samples (Samples_ID) ON DELETE CASCADE,"
    " PS_AccNum TEXT NOT NULL,"
    " PS_LastName TEXT NOT NULL,"
    " PS_FirstName TEXT NOT NULL,"
    " PS_Identifier TEXT NOT NULL,"
    " PS_Sex INTEGER NOT NULL CHECK (PS_Sex IN (0, 1, 2)),"
    " PS_Birthdate TEXT NOT NULL,"
    " PS_PhysicianName TEXT NOT NULL,"
    " PS_Comments TEXT NOT NULL)",

    // Name and lot are copied: the sample keeps them when the control lot is later removed.
    "CREATE TABLE ControlSamples ("
    " CLS_SamplesID INTEGER PRIMARY KEY REFERENCES Samples (Samples_ID) ON DELETE CASCADE,"
    " CLS_ControlsID INTEGER NOT NULL,"
    " CLS_ControlName TEXT NOT NULL,"
    " CLS_ControlLot TEXT NOT NULL,"
    " CLS_ControlSource TEXT NOT NULL DEFAULT '',"
    " CLS_ControlLevel INTEGER NOT NULL CHECK (CLS_ControlLevel BETWEEN 0 AND 255),"
    " CLS_Expiration TEXT NOT NULL DEFAULT '')",

    "CREATE TABLE AdjustorSamples ("
    " AS_SamplesID INTEGER PRIMARY KEY REFERENCES Samples (Samples_ID) ON DELETE CASCADE,"
    " AS_AdjustorsID INTEGER NOT NULL,"
    " AS_TestName TEXT NOT NULL,"
    " AS_KitLot INTEGER NOT NULL,"
    " AS_AdjustorLot INTEGER NOT NULL,"
    " AS_AdjustorLevel INTEGER NOT NULL,"
    " AS_AdjustorCPS REAL NOT NULL,"
    " AS_AltAdjustorCPS REAL NOT NULL DEFAULT 0,"
    " AS_MeanCPS REAL NOT NULL,"
    " AS_CV REAL NOT NULL,"
    // The adjustment (AdjustmentHistories) the sample's level went into; 0 none yet.
    " AS_AdjustmentHistoriesID INTEGER NOT NULL DEFAULT 0)",
    "CREATE INDEX AdjustorSamples_ByAdjustment ON AdjustorSamples (AS_AdjustmentHistoriesID)",

    "CREATE TABLE VerifierSamples ("
    " VS_SamplesID INTEGER PRIMARY KEY REFERENCES Samples (Samples_ID) ON DELETE CASCADE,"
    " VS_AccNum TEXT NOT NULL,"
    " VS_VerifierLotNum TEXT NOT NULL,"
    " VS_VerifierLevel INTEGER NOT NULL CHECK (VS_VerifierLevel BETWEEN 0 AND 255),"
    " VS_VerifierLowRange REAL NOT NULL,"
    " VS_VerifierHighRange REAL NOT NULL)",

    // Res_Value is NULL for a result that ended without a value. Res_PatRangesKey is the test
    // whose TestRanges flag the result (0 none); Res_CtlRangesKey the control limits' key.
    "CREATE TABLE Results ("
    " Res_ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " Res_SamplesID INTEGER NOT NULL REFERENCES Samples (Samples_ID) ON DELETE CASCADE,"
    " Res_Type INTEGER NOT NULL CHECK (Res_Type BETWEEN 1 AND 4),"
    " Res_TestsID INTEGER NOT NULL REFERENCES Tests (Tests_ID),"
    " Res_KitLotsID INTEGER NOT NULL REFERENCES KitLots (KitLots_ID),"
    " Res_KitLot INTEGER NOT NULL,"
    " Res_Status INTEGER NOT NULL CHECK (Res_Status BETWEEN 0 AND 255),"
    " Res_Value REAL,"
    " Res_CPS REAL NOT NULL,"
    " Res_Dilution INTEGER NOT NULL CHECK (Res_Dilution >= 1),"
    " Res_ResultTime TEXT NOT NULL,"
    " Res_TimeCreated TEXT NOT NULL,"
    " Res_Decimals INTEGER NOT NULL CHECK (Res_Decimals BETWEEN 0 AND 6),"
    " Res_RangeFactor REAL NOT NULL,"
    " Res_ExtraText TEXT NOT NULL DEFAULT '',"
    " Res_PatRangesKey INTEGER NOT NULL DEFAULT 0,"
    " Res_CtlRangesKey INTEGER NOT NULL DEFAULT 0,"
    " Res_ClearedFromLIS INTEGER NOT NULL DEFAULT 0 CHECK (Res_ClearedFromLIS IN (0, 1)),"
    " Res_Tagged INTEGER NOT NULL DEFAULT 0 CHECK (Res_Tagged IN (0, 1)),"
    " Res_SentStatus INTEGER NOT NULL DEFAULT 0,"
    " UNIQUE (Res_SamplesID, Res_TestsID))",

    "CREATE TABLE RatioResults ("
    " RR_ID INTEGER PRIMARY KEY AUTOINCREMENT,"
    " RR_SampleID INTEGER NOT NULL REFERENCES Samples (Samples_ID) ON DELETE CASCADE,"
    " RR_RatioDefConfigID INTEGER NOT NULL REFERENCES RatioDefConfig (RDC_ID),"
    " RR_NumeratorResultID INTEGER NOT NULL REFERENCES Results (Res_ID) ON DELETE CASCADE,"
    " RR_DenominatorResultID INTEGER NOT NULL REFERENCES Results (Res_ID) ON DELETE CASCADE,"
    " RR_Status INTEGER NOT NULL,"
    " RR_Value REAL)",

    "CREATE INDEX TestRanges_ByTest ON TestRanges (TR_TestsID, TR_RangeNum)",
    "CREATE INDEX Samples_ByTimeRead ON Samples (Samples_TimeRead)",
    "CREATE INDEX Samples_ByKindTimeRead ON Samples (Samples_Kind, Samples_TimeRead)",
    "CREATE INDEX PatientSamples_ByAccNum ON PatientSamples (PS_AccNum)",
    "CREATE INDEX VerifierSamples_ByAccNum ON VerifierSamples (VS_AccNum)",
    // The LIS screen lists only what is not cleared; the cleared results are the bulk.
    "CREATE INDEX Results_NotCleared ON Results (Res_TimeCreated) WHERE Res_ClearedFromLIS = 0",
    "CREATE INDEX RatioResults_BySample ON RatioResults (RR_SampleID)",
    // A result removed takes its ratios with it.
    "CREATE INDEX RatioResults_ByNumerator ON RatioResults (RR_NumeratorResultID)",
    "CREATE INDEX RatioResults_ByDenominator ON RatioResults (RR_DenominatorResultID)",
};

// One TestRanges row for the test of that name. number is TR_RangeNum, 1 to 7 and once per test; a
// limit of -1 and the operator codes follow the TestRanges comment. For example TSH range 2 has
// low limit 0.10 with operator 1 (<) and high -1 with operator 0, so it has no high limit.
struct SeedRange
{
    const char *test;
    qint32 number;
    const char *name;
    double low;
    double high;
    qint32 lowOperator;
    qint32 highOperator;
};

// The first range of a test is its main range, with both limits and no operators.
const SeedRange SeedRanges[] = {
    {"TSH", 1, "Adult", 0.40, 4.00, 0, 0},    {"TSH", 2, "Suppressed", 0.10, -1, 1, 0},
    {"FT4", 1, "Adult", 0.80, 1.80, 0, 0},    {"FT3", 1, "Adult", 2.30, 4.20, 0, 0},
    {"PSA", 1, "Male", 0.00, 4.00, 0, 0},     {"PSA", 2, "Elevated", 10.00, -1, 3, 0},
    {"CEA", 1, "Non-smoker", 0.0, 3.0, 0, 0}, {"CEA", 2, "Smoker", 0.0, 5.0, 4, 2},
    {"AFP", 1, "Adult", 0.0, 8.5, 0, 0},      {"FER", 1, "Male", 30, 400, 0, 0},
    {"FER", 2, "Female", 15, 150, 4, 2},      {"B12", 1, "Adult", 200, 900, 0, 0},
    {"B12", 2, "Deficient", 150, -1, 1, 0},
};

// Overrides the default of 2 decimals for the named test; the value must lie within 0 to 6 by the
// column's CHECK.
struct SeedDecimals
{
    const char *test;
    qint32 decimals;
};

const SeedDecimals SeedTestDecimals[] = {
    {"TSH", 2}, {"FT4", 2}, {"FT3", 2}, {"PSA", 2}, {"CEA", 1}, {"AFP", 1}, {"FER", 0}, {"B12", 0},
};

// numerator becomes RDC_Test1ID and denominator RDC_Test2ID, so FT3/FT4 stands for FT3's result
// divided by FT4's, times 100. The two names must differ, or the CHECK on RatioDefConfig rejects
// the row.
struct SeedRatio
{
    const char *name;
    const char *numerator;
    const char *denominator;
    bool editable;
};

const SeedRatio SeedRatios[] = {
    {"FT3/FT4", "FT3", "FT4", true},
    {"TSH/FT4", "TSH", "FT4", false},
};

// Each query is prepared once and bound again for every seed. A test name that is not in Tests
// changes or inserts nothing, so a catalogue without some of these tests is seeded only in part.
void SeedCatalogue(const Database &database)
{
    SqlQuery decimals(database, QStringLiteral("UPDATE Tests SET Tests_Decimals = :decimals"
                                               " WHERE Tests_Name = :test"));
    for (const SeedDecimals &seed : SeedTestDecimals)
        decimals.bind(QStringLiteral(":decimals"), seed.decimals)
            .bind(QStringLiteral(":test"), QString::fromLatin1(seed.test))
            .exec();

    // INSERT from SELECT: one row per Tests row of that name and none when the name is absent. A
    // second seed with the same test and number would break UNIQUE (TR_TestsID, TR_RangeNum).
    SqlQuery range(database,
                   QStringLiteral("INSERT INTO TestRanges (TR_TestsID, TR_RangeNum, TR_RangeName,"
                                  " TR_LowLimit, TR_HighLimit, TR_LowOperator, TR_HighOperator)"
                                  " SELECT Tests_ID, :number, :name, :low, :high, :lowOperator,"
                                  " :highOperator FROM Tests WHERE Tests_Name = :test"));
    for (const SeedRange &seed : SeedRanges)
        range.bind(QStringLiteral(":number"), seed.number)
            .bind(QStringLiteral(":name"), QString::fromLatin1(seed.name))
            .bind(QStringLiteral(":low"), seed.low)
            .bind(QStringLiteral(":high"), seed.high)
            .bind(QStringLiteral(":lowOperator"), seed.lowOperator)
            .bind(QStringLiteral(":highOperator"), seed.highOperator)
            .bind(QStringLiteral(":test"), QString::fromLatin1(seed.test))
            .exec();

    // Tests joined with itself and filtered on both names gives one row only when both tests
    // exist, none when either is missing. Seeded ratios are active; RDC_Visible takes its default
    // of 1. A ratio name already present breaks the UNIQUE on RDC_RatioName.
    SqlQuery ratio(database, QStringLiteral("INSERT INTO RatioDefConfig (RDC_RatioName,"
                                            " RDC_Test1ID, RDC_Test2ID, RDC_Active, RDC_Editable)"
                                            " SELECT :name, numerator.Tests_ID,"
                                            " denominator.Tests_ID, 1, :editable"
                                            " FROM Tests numerator, Tests denominator"
                                            " WHERE numerator.Tests_Name = :numerator"
                                            " AND denominator.Tests_Name = :denominator"));
    for (const SeedRatio &seed : SeedRatios)
        ratio.bind(QStringLiteral(":name"), QString::fromLatin1(seed.name))
            .bind(QStringLiteral(":editable"), seed.editable)
            .bind(QStringLiteral(":numerator"), QString::fromLatin1(seed.numerator))
            .bind(QStringLiteral(":denominator"), QString::fromLatin1(seed.denominator))
            .exec();
}

} // namespace

void LetResultsNameNoKitLot(const Database &database)
{
    // SQLite drops a NOT NULL constraint by rewriting the table's definition in place, as its
    // documentation describes; the rows, indexes and triggers stay as they are. Rebuilding the
    // table instead would need the foreign keys off, which a migration's transaction cannot do.
    SqlQuery version(database, QStringLiteral("PRAGMA schema_version"));
    // The version is read before the edit so it can be raised by one afterwards; the edited
    // definition only takes effect once schema_version changes.
    version.exec();
    if (!version.next())
        StoreError::Raise(StoreError::Failed, QStringLiteral("The schema has no version."));
    const qint64 schemaVersion = version.value<qint64>(0);
    version.finish();
    SqlQuery(database, QStringLiteral("PRAGMA writable_schema = ON")).exec();
    // The guard turns writable_schema off on every way out of this function, including the raises
    // below.
    const auto schemaLocked = qScopeGuard([&database] {
        try {
            SqlQuery(database, QStringLiteral("PRAGMA writable_schema = OFF")).exec();
        } catch (const ComError &) {
            // The migration fails whole then, and the connection that holds the setting closes.
        }
    });
    // Changes only the row of the Results table, and only where the old text appears, so a
    // definition already rewritten or spelt differently matches no row. The replacement keeps
    // REFERENCES and drops only NOT NULL.
    SqlQuery rewrite(database,
                     QStringLiteral("UPDATE sqlite_schema SET sql = replace(sql, :from, :to)"
                                    " WHERE type = 'table' AND name = 'Results'"
                                    " AND instr(sql, :from) > 0"));
    rewrite
        .bind(QStringLiteral(":from"), QStringLiteral("Res_KitLotsID INTEGER NOT NULL REFERENCES"))
        .bind(QStringLiteral(":to"), QStringLiteral("Res_KitLotsID INTEGER REFERENCES"))
        .exec();
    // Exactly one row must change: 0 means the NOT NULL text was not found, and the step stops
    // before the version is raised.
    if (rewrite.rowsAffected() != 1)
        StoreError::Raise(StoreError::Failed,
                          QStringLiteral("The results table is not as the program made it."));
    // Raised by one, so a version of 40 becomes 41, while writable_schema is still on; the guard
    // turns it off after this statement.
    SqlQuery(database, QStringLiteral("PRAGMA schema_version = %1").arg(schemaVersion + 1)).exec();
}

// Statements come first, then the seeds: SeedCatalogue writes to Tests_Decimals, TestRanges and
// RatioDefConfig, which only Statements creates.
void CreateSamplesAndResults(const Database &database)
{
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();
    SeedCatalogue(database);
}
