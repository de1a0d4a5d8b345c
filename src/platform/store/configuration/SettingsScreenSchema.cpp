/*
 * Adds the storage for the settings screen: new flag columns on Config, unit columns on Tests and
 * the RatioTests table of candidate operands. It then seeds alternate units and ratio candidates
 * by name. AddSettingsScreenData runs the schema statements first, because both seed queries write
 * to columns and a table that those statements create.
 */
#include "platform/store/configuration/SettingsScreenSchema.h"

#include "platform/store/SqlQuery.h"

// Released migration: tables and columns are spelt out, not taken from the column constants.

namespace {

// The automatic-printing columns and the test's unit factor came with earlier steps.
const char *const Statements[] = {
    "ALTER TABLE Config ADD COLUMN Config_Sounds INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_Sounds IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_ReportMean INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_ReportMean IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_ReportCV INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_ReportCV IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_ReportFormat INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_ReportFormat IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_QualitativeOnly INTEGER NOT NULL DEFAULT 1"
    " CHECK (Config_QualitativeOnly IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_TestMode INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_TestMode IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_KrovelMode INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_KrovelMode IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_DisplayAdjustorResults INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_DisplayAdjustorResults IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_AutoSendAdjustors INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_AutoSendAdjustors IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_DisplayVerifierResults INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_DisplayVerifierResults IN (0, 1))",
    "ALTER TABLE Config ADD COLUMN Config_AutoSendVerifiers INTEGER NOT NULL DEFAULT 0"
    " CHECK (Config_AutoSendVerifiers IN (0, 1))",

    // Tests_Units stays the default (storage) unit; the current unit starts as it.
    "ALTER TABLE Tests ADD COLUMN Tests_CurrentUnit TEXT NOT NULL DEFAULT ''",
    "UPDATE Tests SET Tests_CurrentUnit = Tests_Units",
    "ALTER TABLE Tests ADD COLUMN Tests_AlternateUnit TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE Tests ADD COLUMN Tests_AlternateUnitFactor REAL NOT NULL DEFAULT 1.0",
    "ALTER TABLE Tests ADD COLUMN Tests_RepetitiveTests INTEGER NOT NULL DEFAULT 0"
    " CHECK (Tests_RepetitiveTests IN (0, 2))",

    "CREATE TABLE RatioTests ("
    " RT_ID INTEGER PRIMARY KEY,"
    " RT_RatioDefConfigID INTEGER NOT NULL REFERENCES RatioDefConfig (RDC_ID) ON DELETE CASCADE,"
    " RT_Operand INTEGER NOT NULL CHECK (RT_Operand IN (1, 2)),"
    " RT_TestsID INTEGER NOT NULL REFERENCES Tests (Tests_ID),"
    " UNIQUE (RT_RatioDefConfigID, RT_Operand, RT_TestsID))",
    "CREATE INDEX RatioTests_ByRatio ON RatioTests (RT_RatioDefConfigID)",
};

// One alternate unit, matched to its test by Tests_Name. If no test has that name, the UPDATE
// changes no row, and this code does not check rowsAffected.
struct SeedUnit
{
    const char *test;
    const char *unit;
    // The multiplier from stored to shown value: a stored FT4 of 1.5 shows as 1.5 x 12.87 =
    // 19.305.
    double factor;
};

// Shown value = stored value x factor.
const SeedUnit SeedAlternateUnits[] = {
    {"FT4", "pmol/L", 12.87},
    {"FT3", "pmol/L", 1.536},
    {"B12", "pmol/L", 0.7378},
};

// One candidate: the test named test may be operand 1 or 2 of the ratio named ratio. The CHECK on
// RatioTests accepts no other operand.
struct SeedCandidate
{
    const char *ratio;
    qint32 operand;
    const char *test;
};

// A test may be a candidate on both sides of one ratio. FT3 is listed as operand 1 and as operand
// 2 of FT3/FT4, which the UNIQUE (ratio, operand, test) key allows because the operands differ.
const SeedCandidate SeedCandidates[] = {
    {"FT3/FT4", 1, "FT3"}, {"FT3/FT4", 1, "TSH"}, {"FT3/FT4", 2, "FT4"},
    {"FT3/FT4", 2, "FT3"}, {"TSH/FT4", 1, "TSH"}, {"TSH/FT4", 2, "FT4"},
};

} // namespace

void AddSettingsScreenData(const Database &database)
{
    // Order inside the list matters. Tests_CurrentUnit is added with an empty default and then
    // copied from Tests_Units, and the RatioTests index comes after its table. RatioTests rows are
    // declared to cascade away with their RatioDefConfig row.
    for (const char *statement : Statements)
        SqlQuery(database, QString::fromLatin1(statement)).exec();

    // One query is rebound and executed for each seed; each bind returns the query, so the calls
    // chain up to exec().
    SqlQuery unit(database, QStringLiteral("UPDATE Tests SET Tests_AlternateUnit = :unit,"
                                           " Tests_AlternateUnitFactor = :factor"
                                           " WHERE Tests_Name = :test"));
    for (const SeedUnit &seed : SeedAlternateUnits)
        unit.bind(QStringLiteral(":unit"), QString::fromLatin1(seed.unit))
            .bind(QStringLiteral(":factor"), seed.factor)
            .bind(QStringLiteral(":test"), QString::fromLatin1(seed.test))
            .exec();

    // The SELECT over RatioDefConfig and Tests turns the two names into ids. An absent ratio or
    // test name inserts no row, and several matches insert one row for each pair.
    SqlQuery candidate(database,
                       QStringLiteral("INSERT INTO RatioTests (RT_RatioDefConfigID, RT_Operand,"
                                      " RT_TestsID) SELECT RDC_ID, :operand, Tests_ID"
                                      " FROM RatioDefConfig, Tests"
                                      " WHERE RDC_RatioName = :ratio AND Tests_Name = :test"));
    for (const SeedCandidate &seed : SeedCandidates)
        candidate.bind(QStringLiteral(":operand"), seed.operand)
            .bind(QStringLiteral(":ratio"), QString::fromLatin1(seed.ratio))
            .bind(QStringLiteral(":test"), QString::fromLatin1(seed.test))
            .exec();
}
