#include "support/AppFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreSchema.h"

namespace {

class SamplesMigrationTest : public AppFixture
{};

TEST_F(SamplesMigrationTest, AWorklistDatabaseGainsTheSampleTablesKeepingItsEntries)
{
    const QString path = dataDir() + QStringLiteral("/older.db");
    {
        OpenResult older = Database::open(path, StoreSchema().first(8));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        SqlQuery(*older.database, QStringLiteral("INSERT INTO Worklist (Worklist_Kind,"
                                                 " Worklist_SampleCupNum, Worklist_TimeCreated)"
                                                 " VALUES (1, 12, '2026-01-02T03:04:05.000Z')"))
            .exec();
    }

    OpenResult opened = Database::open(path);

    ASSERT_EQ(opened.outcome, OpenOutcome::Migrated) << opened.message.toStdString();
    const QSqlDatabase connection = opened.database->connection();
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT Worklist_SampleCupNum FROM Worklist")),
              QStringLiteral("12"));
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
    EXPECT_EQ(QueryValue(connection, QStringLiteral("SELECT group_concat(RDC_RatioName, ' ')"
                                                    " FROM (SELECT RDC_RatioName FROM"
                                                    " RatioDefConfig WHERE RDC_Visible = 1"
                                                    " AND RDC_Active = 0 ORDER BY RDC_ID)")),
              QStringLiteral("TSH/FT4"))
        << "listed, and unavailable while their tests' units differ; a database never used"
           " shows FT3 and FT4 in pmol/L, and their ratio";
    for (const char *table : {"Samples", "PatientSamples", "ControlSamples", "AdjustorSamples",
                              "VerifierSamples", "Results", "RatioResults"})
        EXPECT_EQ(
            QueryValue(connection,
                       QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))),
            QStringLiteral("0"))
            << table;
}

} // namespace
