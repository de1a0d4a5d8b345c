#pragma once

#include "AppFixture.h"

#include <QDate>
#include <memory>

class Database;

// A fresh database in the test's data folder, made the current database, with the store's
// components registered: New<ConfigDAWrapper>() and the like work on it.
class StoreFixture : public AppFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    const Database &database() const { return *m_database; }
    QString databasePath() const;
    // Closes the database and opens the same file again, as the next program start would.
    void reopenDatabase();
    // Whether the database's connection is outside every transaction, as SQLite itself says.
    bool noTransactionOpen() const;
    // Every row a statement finds: columns joined by "|", rows by ";", NULL as "NULL".
    QString rows(const QString &statement) const;
    // A date the shipped laboratory was written with (2027-11-30, a seeded kit's expiration) as
    // this database has it: moved to its first start.
    QDate shippedDate(const QDate &writtenAs) const;
    // Access codes judged by a clock that stands still from now on: a wait told after wrong
    // entries is the whole wait, however long the entries took.
    static void holdAccessCodeClock();

private:
    void openDatabase();

    std::shared_ptr<Database> m_database;
};
