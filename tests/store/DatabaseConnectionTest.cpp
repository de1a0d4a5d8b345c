#include "StoreTestHelpers.h"
#include "support/StoreFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

namespace {

using DatabaseConnectionTest = StoreFixture;

QString Pragma(const Database &database, const char *name)
{
    return FirstValue(database, QStringLiteral("PRAGMA ") + QLatin1String(name));
}

TEST_F(DatabaseConnectionTest, RunsWithWriteAheadLogFullSyncAndForeignKeys)
{
    EXPECT_EQ(Pragma(database(), "journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(Pragma(database(), "synchronous"), QStringLiteral("2"));
    EXPECT_EQ(Pragma(database(), "foreign_keys"), QStringLiteral("1"));
}

TEST_F(DatabaseConnectionTest, ForeignKeysAreEnforced)
{
    SqlQuery(database(), QStringLiteral("CREATE TABLE Kits (Kits_ID INTEGER PRIMARY KEY)")).exec();
    SqlQuery(database(), QStringLiteral("CREATE TABLE Lots (Lots_ID INTEGER PRIMARY KEY,"
                                        " Lots_KitsID INTEGER NOT NULL"
                                        " REFERENCES Kits (Kits_ID))"))
        .exec();
    SqlQuery insertLot(database(), QStringLiteral("INSERT INTO Lots (Lots_KitsID) VALUES (:kit)"));

    try {
        // The Kits table is empty, so kit 42 cannot exist and the insert must fail.
        insertLot.bind(QStringLiteral(":kit"), 42).exec();
        FAIL() << "a lot of a missing kit was stored";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), StoreError::Refused);
    }
    // The refused insert must leave no row behind.
    EXPECT_EQ(RowCount(database(), QStringLiteral("Lots")), 0);
}

TEST_F(DatabaseConnectionTest, TheSettingsHoldAfterReopening)
{
    // journal_mode is kept in the file, but foreign_keys belongs to each connection. Checking both
    // after a reopen shows the new connection turns foreign keys on again.
    reopenDatabase();

    EXPECT_EQ(Pragma(database(), "journal_mode"), QStringLiteral("wal"));
    EXPECT_EQ(Pragma(database(), "foreign_keys"), QStringLiteral("1"));
}

} // namespace
