/*
 * Gives each test its own database: SetUp opens it once the base fixture is up and then registers
 * the store's components, and TearDown clears the registry before dropping the database. rows and
 * shippedDate read through the connection, noTransactionOpen asks SQLite directly, and
 * holdAccessCodeClock registers access codes that run on a fixed time.
 */
#include "StoreFixture.h"

#include "components/ComponentRegistry.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/Database.h"
#include "platform/store/RegisterStore.h"
#include "platform/store/catalogue/ShippedDatesSchema.h"
#include "platform/store/session/AccessCodesClass.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <sqlite3.h>

void StoreFixture::SetUp()
{
    AppFixture::SetUp();
    // An ASSERT inside openDatabase returns only from that function, so this wrapper stops SetUp
    // as well, before any component registers.
    ASSERT_NO_FATAL_FAILURE(openDatabase());
    RegisterStoreComponents();
}

void StoreFixture::TearDown()
{
    // The store's factories reach the database closed here: a later test in a shuffled order
    // must not find them.
    ComponentRegistry::instance().clear();
    // The current database is cleared before the fixture's own pointer is dropped.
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
    // Both holders let go, so the file is closed before it is opened again.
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

bool StoreFixture::noTransactionOpen() const
{
    const QVariant handle = m_database->connection().driver()->handle();
    // The handle is a sqlite3 pointer only under the SQLite driver; with any other driver the
    // answer is false.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    // sqlite3_get_autocommit is nonzero exactly when no transaction is open.
    return sqlite3_get_autocommit(*static_cast<sqlite3 *const *>(handle.constData())) != 0;
}

QString StoreFixture::rows(const QString &statement) const
{
    QSqlQuery query(database().connection());
    // A failed statement fails the test and gives an empty string, just as no rows would.
    if (!query.exec(statement)) {
        ADD_FAILURE() << statement.toStdString();
        return {};
    }
    QStringList found;
    while (query.next()) {
        QStringList columns;
        for (int column = 0; column < query.record().count(); ++column)
            columns.append(query.value(column).isNull() ? QStringLiteral("NULL")
                                                        : query.value(column).toString());
        found.append(columns.join(QLatin1Char('|')));
    }
    return found.join(QLatin1Char(';'));
}

QDate StoreFixture::shippedDate(const QDate &writtenAs) const
{
    const QDate day =
        QDate::fromString(rows(QStringLiteral("SELECT %1 FROM %2")
                                   .arg(ShippedDatesTable::Day, ShippedDatesTable::Name)),
                          Qt::ISODate);
    EXPECT_TRUE(day.isValid());
    // The given date moves by the days between the reference date and the stored one: a stored day
    // three days later adds three days.
    return writtenAs.addDays(ShippedDatesWrittenAs.daysTo(day));
}

void StoreFixture::holdAccessCodeClock()
{
    // Read once, so the clock below returns this same value on every call.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const auto codes = std::make_shared<AccessCodesClass>([now] { return now; });
    // The factory hands out this one instance each time it is called.
    ComponentRegistry::instance().registerFactory<AccessCodes>([codes] { return codes; });
}
