#include "StoreFixture.h"

#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"

void StoreFixture::SetUp()
{
    AppFixture::SetUp();
    ASSERT_NO_FATAL_FAILURE(openDatabase());
    RegisterStoreComponents();
}

void StoreFixture::TearDown()
{
    SetCurrentDatabase(nullptr);
    m_database.reset();
    AppFixture::TearDown();
}

QString StoreFixture::databasePath() const
{
    return dataDir() + QStringLiteral("/tessaryn.db");
}

void StoreFixture::reopenDatabase()
{
    SetCurrentDatabase(nullptr);
    m_database.reset();
    ASSERT_NO_FATAL_FAILURE(openDatabase());
}

void StoreFixture::openDatabase()
{
    OpenResult result = Database::open(databasePath());
    ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
    m_database = std::move(result.database);
    SetCurrentDatabase(m_database);
}
