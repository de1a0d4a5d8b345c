#include "platform/store/SqlQuery.h"

#include "platform/store/Database.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreLog.h"

#include <QSqlError>

namespace {

// SQLite's primary result codes that the store tells apart.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteConstraint = 19;
constexpr int SqliteNotADatabase = 26;
// The extended code of a commit that the store's commit hook turned into a rollback: it does so
// only for a file whose check of every page has not passed (yet).
constexpr int SqliteCommitHookRefused = SqliteConstraint | (2 << 8);

// SQLite's primary result code of a driver error; -1 when the driver gave none.
int PrimaryCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok ? code : -1;
}

qint32 ErrorNumber(int code)
{
    if (code == SqliteBusy || code == SqliteLocked)
        return StoreError::Locked;
    if (code == SqliteConstraint)
        return StoreError::Refused;
    if (code == SqliteCorrupt || code == SqliteNotADatabase)
        return StoreError::Damaged;
    return StoreError::Failed;
}

} // namespace

SqlQuery::SqlQuery(const Database &database, const QString &statement)
    : SqlQuery(database.connection(), statement)
{}

SqlQuery::SqlQuery(const QSqlDatabase &connection, const QString &statement)
    : m_query(connection), m_statement(statement), m_databasePath(connection.databaseName())
{
    m_query.setForwardOnly(true);
    if (!m_query.prepare(statement))
        fail("prepare");
}

SqlQuery &SqlQuery::bind(const QString &placeholder, qint32 value)
{
    m_query.bindValue(placeholder, value);
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, qint64 value)
{
    m_query.bindValue(placeholder, value);
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, double value)
{
    m_query.bindValue(placeholder, value);
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, std::optional<double> value)
{
    m_query.bindValue(placeholder,
                      value ? QVariant(*value) : QVariant(QMetaType::fromType<double>()));
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, std::optional<qint32> value)
{
    m_query.bindValue(placeholder,
                      value ? QVariant(*value) : QVariant(QMetaType::fromType<qint32>()));
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, bool value)
{
    m_query.bindValue(placeholder, value);
    return *this;
}

SqlQuery &SqlQuery::bind(const QString &placeholder, const QString &value)
{
    // The driver binds a null string as NULL; an empty text is a text.
    m_query.bindValue(placeholder, value.isNull() ? QStringLiteral("") : value);
    return *this;
}

void SqlQuery::exec()
{
    if (!m_query.exec())
        fail("run");
}

bool SqlQuery::next()
{
    if (m_query.next())
        return true;
    if (m_query.lastError().isValid())
        fail("step");
    return false;
}

void SqlQuery::finish()
{
    m_query.finish();
}

void SqlQuery::fail(const char *step) const
{
    const QSqlError error = m_query.lastError();
    if (error.nativeErrorCode().toInt() == SqliteCommitHookRefused)
        Database::RaiseHeldBackCommit(m_databasePath);
    RaiseStatementFailure(step, m_statement, error.text(), PrimaryCode(error), m_databasePath);
}

void RaiseStatementFailure(const char *step, const QString &statement, const QString &driverText,
                           int code, const QString &databasePath,
                           qint64 (*bytesAvailable)(const QString &))
{
    qCWarning(lcStore).noquote() << "Cannot" << step << "statement:" << statement
                                 << "| driver:" << driverText << "| code:" << code;
    const QString diskFull = DiskFullProblem(databasePath, code, bytesAvailable);
    if (!diskFull.isEmpty())
        throw ComError(StoreError::DiskFull, StoreError::Source(), diskFull);
    throw ComError(
        ErrorNumber(code), StoreError::Source(),
        QStringLiteral("The database refused a statement: %1").arg(driverText.trimmed()));
}

template <> qint32 SqlQuery::value<qint32>(int column) const
{
    // The driver gives whole numbers as 64-bit ones: taken as such they need no conversion
    // through the type system, which costs more than the rest of reading the value.
    const QVariant value = m_query.value(column);
    return value.typeId() == QMetaType::LongLong ? static_cast<qint32>(value.toLongLong())
                                                 : value.toInt();
}

template <> qint64 SqlQuery::value<qint64>(int column) const
{
    return m_query.value(column).toLongLong();
}

template <> double SqlQuery::value<double>(int column) const
{
    return m_query.value(column).toDouble();
}

template <> bool SqlQuery::value<bool>(int column) const
{
    return m_query.value(column).toBool();
}

template <> QString SqlQuery::value<QString>(int column) const
{
    return m_query.value(column).toString();
}

qint32 InsertReturningKey(SqlQuery &insert)
{
    insert.exec();
    if (!insert.next())
        StoreError::Raise(StoreError::Failed, QStringLiteral("A new row got no key."));
    const qint32 key = insert.value<qint32>(0);
    // The statement ends, and outside a transaction commits, only after its row: a commit the
    // disk refuses fails that step, where finish would drop the failure.
    insert.next();
    insert.finish();
    return key;
}

QString QueryValue(const QSqlDatabase &connection, const QString &statement)
{
    SqlQuery query(connection, statement);
    query.exec();
    const QString value = query.next() ? query.value<QString>(0) : QString();
    query.finish();
    return value;
}
