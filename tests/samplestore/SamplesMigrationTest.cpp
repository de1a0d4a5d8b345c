/*
 * Checks that opening a database built with only an early part of the migration list brings it up
 * to the program's schema without losing its rows. Each test first opens a file under dataDir()
 * with some migrations applied and writes rows into it inside a scope, so that handle is gone
 * before the same path is opened again with the full schema. The test then expects
 * OpenOutcome::Migrated. The first test starts from eight migrations and checks the seeded tests,
 * ranges and ratios and that the sample tables come up empty. The second stops just before
 * LetResultsNameNoKitLot and checks how Results changes.
 */
#include "support/AppFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreSchema.h"
#include "platform/store/run/SamplesSchema.h"

#include <algorithm>

namespace {

// Adds nothing to AppFixture; the tests use its dataDir() as the folder for the database file.
class SamplesMigrationTest : public AppFixture
{};

TEST_F(SamplesMigrationTest, AWorklistDatabaseGainsTheSampleTablesKeepingItsEntries)
{
    const QString path = dataDir() + QStringLiteral("/older.db");
    {
        // first(8) takes the first eight migrations, so the file is left at that schema; older
        // goes out of scope before the path is opened with the whole list.
        OpenResult older = Database::open(path, StoreSchema().first(8));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        // Worklist already exists at this step; the row with cup 12 is the entry the migrated
        // database must still hold.
        SqlQuery(*older.database, QStringLiteral("INSERT INTO Worklist (Worklist_Kind,"
                                                 " Worklist_SampleCupNum, Worklist_TimeCreated)"
                                                 " VALUES (1, 12, '2026-01-02T03:04:05.000Z')"))
            .exec();
    }

    // Opened with no migration list, the path is taken through the program's whole schema; a file
    // behind it must report Migrated rather than a plain open.
    OpenResult opened = Database::open(path);

    ASSERT_EQ(opened.outcome, OpenOutcome::Migrated) << opened.message.toStdString();
    const QSqlDatabase connection = opened.database->connection();
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT Worklist_SampleCupNum FROM Worklist")),
              QStringLiteral("12"));
    // The seeded tests in Tests_ID order with their decimal counts, joined by spaces; for example,
    // TSH with 2 decimals shows as TSH/2.
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT group_concat(test, ' ') FROM"
                                                    " (SELECT Tests_Name || '/' || Tests_Decimals"
                                                    " AS test FROM Tests ORDER BY Tests_ID)")),
              QStringLiteral("TSH/2 FT4/2 FT3/2 PSA/2 CEA/1 AFP/1 FER/0 B12/0"));
    // Every seeded test has a main range with both limits, the low one below the high one.
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT COUNT(*) FROM Tests WHERE NOT EXISTS"
                                                    " (SELECT 1 FROM TestRanges"
                                                    " WHERE TR_TestsID = Tests_ID"
                                                    " AND TR_RangeNum = 1"
                                                    " AND TR_LowLimit >= 0"
                                                    " AND TR_HighLimit > TR_LowLimit)")),
              QStringLiteral("0"));
    // Only ratios that are listed (RDC_Visible = 1) but inactive (RDC_Active = 0) are joined, so
    // the single expected name means exactly one ratio is in that state.
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT group_concat(RDC_RatioName, ' ')"
                                                    " FROM (SELECT RDC_RatioName FROM"
                                                    " RatioDefConfig WHERE RDC_Visible = 1"
                                                    " AND RDC_Active = 0 ORDER BY RDC_ID)")),
              QStringLiteral("TSH/FT4"))
        << "listed, and unavailable while their tests' units differ; a database never used"
           " shows FT3 and FT4 in pmol/L, and their ratio";
    // Each sample table the migration adds must be empty; the table name is streamed into the
    // failure message so a failing table is named.
    for (const char *table : {"Samples", "PatientSamples", "ControlSamples", "AdjustorSamples",
                              "VerifierSamples", "Results", "RatioResults"})
        EXPECT_EQ(
            QueryValue(connection,
                       QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))),
            QStringLiteral("0"))
            << table;
}

// A result no pack measured may name no kit lot; the results stored before keep theirs, and the
// table keeps its indexes and triggers.
TEST_F(SamplesMigrationTest, AResultsDatabaseLetsAResultNameNoKitLotKeepingItsResults)
{
    const QString path = dataDir() + QStringLiteral("/older.db");
    // The step is found by its apply function rather than by position, so the cut-off still lands
    // just before it if migrations are added earlier in the list.
    const std::span<const Migration> all = StoreSchema();
    const auto step = std::find_if(all.begin(), all.end(), [](const Migration &migration) {
        return migration.apply == &LetResultsNameNoKitLot;
    });
    // If LetResultsNameNoKitLot is not in the schema, the test stops here instead of opening with
    // a wrong prefix.
    ASSERT_NE(step, all.end());
    // Lists by name, sorted, every sqlite_schema object whose tbl_name is Results (the table, its
    // indexes and its triggers) as one string to compare before and after.
    const auto partsOfResults = [](const QSqlDatabase &connection) {
        return QueryValue(connection, QStringLiteral("SELECT group_concat(name, ' ') FROM"
                                                     " (SELECT name FROM sqlite_schema WHERE"
                                                     " tbl_name = 'Results' ORDER BY name)"));
    };
    QString partsBefore;
    {
        // step - all.begin() is the step's index, so first() takes every migration before it; if
        // the step were the tenth, first(9) would leave the file exactly one step short.
        OpenResult older =
            Database::open(path, all.first(static_cast<std::size_t>(step - all.begin())));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        // The Results row refers to Samples_ID 1, so the sample is inserted first; the result
        // carries kit lot ID 1 and lot number 241.
        for (const char *statement :
             {"INSERT INTO Samples (Samples_ID, Samples_SampleID, Samples_Kind,"
              " Samples_WorklistID, Samples_Status, Samples_CupNum, Samples_TimeRead)"
              " VALUES (1, 5001, 1, 7, 20, 3, '2026-12-01T08:00:00.000Z')",
              "INSERT INTO Results (Res_SamplesID, Res_Type, Res_TestsID, Res_KitLotsID,"
              " Res_KitLot, Res_Status, Res_Value, Res_CPS, Res_Dilution, Res_ResultTime,"
              " Res_TimeCreated, Res_Decimals, Res_RangeFactor) VALUES (1, 1, 1, 1, 241, 20,"
              " 2.5, 30000, 1, '2026-12-01T08:00:00.000Z', '2026-12-01T08:00:01.000Z', 2, 1)"})
            SqlQuery(*older.database, QString::fromLatin1(statement)).exec();
        // Read on the older connection so that the later comparison covers every index and trigger
        // the changed table must still have.
        partsBefore = partsOfResults(older.database->connection());
    }

    OpenResult opened = Database::open(path);

    ASSERT_EQ(opened.outcome, OpenOutcome::Migrated) << opened.message.toStdString();
    const QSqlDatabase connection = opened.database->connection();
    // The old row keeps its kit-lot ID, lot number and value, joined as 1/241/2.5.
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT Res_KitLotsID || '/' || Res_KitLot"
                                                    " || '/' || Res_Value FROM Results")),
              QStringLiteral("1/241/2.5"));
    // The same names in the same order means the indexes and triggers on Results are still there
    // after the migration.
    EXPECT_EQ(partsOfResults(connection), partsBefore);
    EXPECT_EQ(
        QueryValue(connection, QStringLiteral("SELECT group_concat(name || '=' || \"notnull\","
                                              " ' ') FROM pragma_table_info('Results')"
                                              " WHERE name LIKE 'Res_KitLot%'")),
        QStringLiteral("Res_KitLotsID=0 Res_KitLot=1"));
    // integrity_check returns the single row ok when the file is consistent after the migration.
    EXPECT_EQ(QueryValue(connection, QStringLiteral("PRAGMA integrity_check")),
              QStringLiteral("ok"));
    // A NULL Res_KitLotsID with Res_KitLot 0 is the shape of a result no pack measured; the count
    // of 2 below shows the insert was taken.
    SqlQuery(*opened.database,
             QStringLiteral("INSERT INTO Results (Res_SamplesID, Res_Type, Res_TestsID,"
                            " Res_KitLotsID, Res_KitLot, Res_Status, Res_CPS, Res_Dilution,"
                            " Res_ResultTime, Res_TimeCreated, Res_Decimals, Res_RangeFactor)"
                            " VALUES (1, 1, 2, NULL, 0, 14, 0, 1, '2026-12-01T08:00:00.000Z',"
                            " '2026-12-01T08:00:01.000Z', 2, 1)"))
        .exec();
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT COUNT(*) FROM Results")),
              QStringLiteral("2"));
}

} // namespace
