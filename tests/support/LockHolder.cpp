/*
 * Holds the write lock of an SQLite file on a second, named connection. BEGIN IMMEDIATE takes the
 * lock at construction, and LetGo rolls back, closes and removes the connection at most once.
 */
#include "LockHolder.h"

#include "platform/store/SqlQuery.h"

#include <QSqlDatabase>
#include <gtest/gtest.h>
#include <utility>

namespace {

const QString Name = QStringLiteral("another-program");

} // namespace

LockHolder::LockHolder(const QString &path)
{
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Name);
    connection.setDatabaseName(path);
    EXPECT_TRUE(connection.open());
    SqlQuery(connection, QStringLiteral("BEGIN IMMEDIATE")).exec();
    m_holding = true;
}

LockHolder::~LockHolder()
{
    LetGo();
}

void LockHolder::LetGo()
{
    if (!std::exchange(m_holding, false))
        return;
    SqlQuery(QSqlDatabase::database(Name, false), QStringLiteral("ROLLBACK")).exec();
    QSqlDatabase::database(Name, false).close();
    QSqlDatabase::removeDatabase(Name);
}
