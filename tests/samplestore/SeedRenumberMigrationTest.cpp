/*
 * Checks the migration that gives the seeded kit lots new lot numbers and rewrites every stored
 * copy of those numbers. SetUp opens a file at the first eighteen migrations, makes it the current
 * database and registers the store components. This lets the tests write runs through SampleStore
 * as the older program would. migrate() then drops all of that and reopens the path with the whole
 * schema. One test checks that kit lots, results, QC runs, adjustor samples and worklist tests
 * carry the new numbers. The other checks that a lot already registered under a new number is left
 * beside the old one.
 */
#include "support/AppFixture.h"
#include "support/RunSamples.h"

#include "components/AdjustorLevel.h"
#include "components/ComponentRegistry.h"
#include "components/WorklistData.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreSchema.h"

using namespace RunSamples;

namespace {

// A database made before the seeded kit lots were renumbered, with a run on them.
class SeedRenumberMigrationTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Eighteen migrations stop before the renumbering, as the first test's check of 41207 for
        // TSH shows.
        OpenResult older = Database::open(path(), StoreSchema().first(18));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        m_database = older.database;
        // The current database is set before the store components are registered, and TearDown and
        // migrate() undo these steps in the reverse order.
        SetCurrentDatabase(m_database);
        RegisterStoreComponents();
    }

    void TearDown() override
    {
        // Undoes SetUp in reverse: the components first, then the current-database slot, then this
        // fixture's reference, and only then the base fixture.
        ComponentRegistry::instance().clear();
        SetCurrentDatabase(nullptr);
        m_database.reset();
        AppFixture::TearDown();
    }

    QString path() const { return dataDir() + QStringLiteral("/older.db"); }

    // Closes the older database and opens it with the program's schema.
    QSqlDatabase migrate()
    {
        // Every holder of the older database is dropped first (the registry, the current-database
        // slot and this member), so no handle from SetUp remains when the file is reopened.
        ComponentRegistry::instance().clear();
        SetCurrentDatabase(nullptr);
        m_database.reset();
        OpenResult opened = Database::open(path());
        // EXPECT rather than ASSERT because gtest's fatal assertions can only be used in functions
        // returning void, and this helper returns a connection.
        EXPECT_EQ(opened.outcome, OpenOutcome::Migrated) << opened.message.toStdString();
        m_database = opened.database;
        return m_database->connection();
    }

    QString value(const QSqlDatabase &connection, const char *statement) const
    {
        return QueryValue(connection, QString::fromLatin1(statement));
    }

    // Held together with the current-database slot while SetUp's file is open; migrate() replaces
    // it with the migrated database.
    std::shared_ptr<Database> m_database;
};

TEST_F(SeedRenumberMigrationTest, SeededLotsAndEveryCopyOfThemTakeTheirNewNumbers)
{
    const Database &db = *m_database;
    // Before migrating, the seeded TSH lot still carries its old number.
    ASSERT_EQ(KitLotOf(db, QStringLiteral("TSH")), 41207);
    // A low and a high adjustor of TSH, a control of the thyroid tests, a patient on PSA.
    for (const qint32 level : {1, 2}) {
        const qint32 adjustor = AdjustorsId(db, QStringLiteral("TSH"), level);
        FinishedSample sample = Sample(WorklistKind::Adjustor, AddAdjustor(qint16(level), adjustor),
                                       {Result(db, QStringLiteral("TSH"), 1.0)});
        sample.AdjustorsID = adjustor;
        sample.Results[0].Replicates = {1000, 1010, 990};
        New<SampleStore>()->StoreFinishedSample(sample);
    }
    // The control's judgement as the older program stored it: today's store writes columns that
    // came later.
    SqlQuery(db, QStringLiteral("INSERT INTO QCRuns (QCRun_TestsID, QCRun_TimeCompleted,"
                                " QCRun_Status, QCRun_Rule, QCRun_QCRule, QCRun_ControlsID,"
                                " QCRun_LevelNum, QCRun_KitLot, QCRun_SamplesID, QCRun_ResultsID,"
                                " QCRun_Value, QCRun_Mean, QCRun_SD, QCRun_LowLimit,"
                                " QCRun_HighLimit) SELECT Tests_ID, '2026-03-02 09:00:00', 1, '',"
                                " 1, %1, 1, 41207, 3, 3, 0.45, 0.45, 0.03, 0.36, 0.54 FROM Tests"
                                " WHERE Tests_Name = 'TSH'")
                     .arg(ControlsId(db, QStringLiteral("THYROID"))))
        .exec();
    const qint32 waiting = AddPatient(4, QStringLiteral("A4"));
    // A patient entry on PSA marked Sampled writes a WorklistTests row carrying PSA's old lot
    // 42105.
    New<SampleStore>()->RecordTestStatuses(
        {{waiting, QStringLiteral("PSA"), 42105, RunStatus::Sampled}});

    const QSqlDatabase connection = migrate();

    // All eight seeded lots in Tests_ID order: TSH becomes 241, FT4 242 and so on, up to B12 at
    // 248.
    EXPECT_EQ(value(connection, "SELECT group_concat(lot, ' ') FROM (SELECT Tests_Name || '/'"
                                " || KitLots_LotNumber AS lot FROM KitLots JOIN Tests"
                                " ON Tests_ID = KitLots_TestsID ORDER BY Tests_ID)"),
              QStringLiteral("TSH/241 FT4/242 FT3/243 PSA/244 CEA/245 AFP/246 FER/247 B12/248"));
    // DISTINCT makes every result row count: a single 241 means no result still has 41207.
    EXPECT_EQ(value(connection, "SELECT group_concat(DISTINCT Res_KitLot) FROM Results"),
              QStringLiteral("241"));
    // The QC row was written with 41207 and must now read 241 as well.
    EXPECT_EQ(value(connection, "SELECT group_concat(DISTINCT QCRun_KitLot) FROM QCRuns"),
              QStringLiteral("241"));
    // In sample order, the level-1 adjustor now reads 0 and the level-2 one stays 2, both on lot
    // 241.
    EXPECT_EQ(value(connection, "SELECT group_concat(AS_KitLot || '/' || AS_AdjustorLevel, ' ')"
                                " FROM (SELECT * FROM AdjustorSamples ORDER BY AS_SamplesID)"),
              QStringLiteral("241/0 241/2"));
    // PSA's 42105 in the worklist row has become 244.
    EXPECT_EQ(value(connection, "SELECT WorklistTests_KitLot FROM WorklistTests"),
              QStringLiteral("244"));
    // Every low adjustor is Low now; the high ones stay High.
    EXPECT_EQ(value(connection, "SELECT group_concat(DISTINCT Adjustors_Level) FROM"
                                " (SELECT Adjustors_Level FROM Adjustors ORDER BY 1)"),
              QStringLiteral("0,2"));
    // No rows from foreign_key_check means every reference still finds its parent after the
    // numbers changed.
    EXPECT_EQ(value(connection, "PRAGMA foreign_key_check"), QString());
}

TEST_F(SeedRenumberMigrationTest, ALotAlreadyRegisteredUnderTheNewNumberKeepsBothAsTheyAre)
{
    // Registers 241 for TSH beside the seeded 41207, so renumbering TSH would collide with a lot
    // that already exists.
    SqlQuery(*m_database, QStringLiteral("INSERT INTO KitLots (KitLots_TestsID, KitLots_LotNumber)"
                                         " SELECT Tests_ID, 241 FROM Tests"
                                         " WHERE Tests_Name = 'TSH'"))
        .exec();

    const QSqlDatabase connection = migrate();

    // Both TSH lots stay as they were, while the other seeded lots are still renumbered, as FT4's
    // 242 shows.
    EXPECT_EQ(value(connection, "SELECT group_concat(KitLots_LotNumber, ' ') FROM (SELECT"
                                " KitLots_LotNumber FROM KitLots JOIN Tests ON Tests_ID ="
                                " KitLots_TestsID WHERE Tests_Name = 'TSH' ORDER BY 1)"),
              QStringLiteral("241 41207"));
    EXPECT_EQ(value(connection, "SELECT KitLots_LotNumber FROM KitLots JOIN Tests ON Tests_ID ="
                                " KitLots_TestsID WHERE Tests_Name = 'FT4'"),
              QStringLiteral("242"));
}

} // namespace
