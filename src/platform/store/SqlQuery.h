#pragma once

#include "platform/store/DiskFull.h"

#include <QSqlQuery>
#include <QString>
#include <optional>

class Database;

// The one way the store runs a statement: prepared once, values bound by name and type, and on
// failure the statement and the driver's error go to the log and a ComError is raised. Values
// never go into the statement text.
class SqlQuery
{
public:
    SqlQuery(const Database &database, const QString &statement);
    SqlQuery(const QSqlDatabase &connection, const QString &statement);

    SqlQuery &bind(const QString &placeholder, qint32 value);
    SqlQuery &bind(const QString &placeholder, qint64 value);
    SqlQuery &bind(const QString &placeholder, double value);
    // No value binds NULL.
    SqlQuery &bind(const QString &placeholder, std::optional<double> value);
    SqlQuery &bind(const QString &placeholder, std::optional<qint32> value);
    SqlQuery &bind(const QString &placeholder, bool value);
    SqlQuery &bind(const QString &placeholder, const QString &value);
    // A string literal would silently become a bool.
    SqlQuery &bind(const QString &placeholder, const char *value) = delete;

    // Runs the statement with the values bound so far; a statement can be run again after
    // new binds.
    void exec();
    bool next();
    // Releases the result of the last run, so that a kept statement holds no read snapshot.
    void finish();

    template <typename T> T value(int column) const;
    int rowsAffected() const { return m_query.numRowsAffected(); }

private:
    [[noreturn]] void fail(const char *step) const;

    QSqlQuery m_query;
    QString m_statement;
    // For the message of a full disk, which names the database's folder.
    QString m_databasePath;
};

template <> qint32 SqlQuery::value<qint32>(int column) const;
template <> qint64 SqlQuery::value<qint64>(int column) const;
template <> double SqlQuery::value<double>(int column) const;
template <> bool SqlQuery::value<bool>(int column) const;
template <> QString SqlQuery::value<QString>(int column) const;

// Runs an insert ending in RETURNING its key and hands back the key of the new row; raises
// StoreError::Failed when the insert yields no key.
qint32 InsertReturningKey(SqlQuery &insert);

// Logs a statement that failed at `step` and raises the store's ComError for it: `code` is
// SQLite's primary result code (-1 for none), `driverText` what the database said. Another
// connection's lock raises StoreError::Locked, a full disk (as DiskFullProblem tells it, asking
// `bytesAvailable`) StoreError::DiskFull.
[[noreturn]] void
RaiseStatementFailure(const char *step, const QString &statement, const QString &driverText,
                      int code, const QString &databasePath,
                      qint64 (*bytesAvailable)(const QString &) = &BytesAvailableFor);

// Runs a statement that yields one value (a pragma, a count) and returns it as text; empty when
// there is no row.
QString QueryValue(const QSqlDatabase &connection, const QString &statement);
