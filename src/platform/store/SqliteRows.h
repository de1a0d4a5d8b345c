#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>

class Database;
struct sqlite3;
struct sqlite3_stmt;

// A statement that reads many rows, stepped on SQLite's own handle of the store's connection,
// each value read only when asked for. QtSql turns every value of every row into a QVariant, and
// has SQLite make a UTF-16 copy of every text, before anyone asks; for a listing of thousands of
// rows that costs more than SQLite's own stepping. Runs in the connection's transaction, binds
// values by name and fails as SqlQuery does; a value reads as SqlQuery's value<T> reads it.
class SqliteRows
{
public:
    SqliteRows(const Database &database, const QString &statement);
    ~SqliteRows();
    SqliteRows(const SqliteRows &) = delete;
    SqliteRows &operator=(const SqliteRows &) = delete;

    SqliteRows &bind(const char *placeholder, qint32 value);
    SqliteRows &bind(const char *placeholder, const QString &value);
    // The same by a placeholder named as SqlQuery names it, so that one set of binds serves both.
    SqliteRows &bind(const QString &placeholder, qint32 value);
    SqliteRows &bind(const QString &placeholder, bool value);
    SqliteRows &bind(const QString &placeholder, const QString &value);
    // Steps to the next row, running the statement at the first step; false after the last.
    bool next();

    template <typename T> T value(int column) const;
    // Of a column the schema keeps as text: the text as SQLite keeps it (UTF-8), without a copy,
    // valid until the next step; null for a null value.
    QByteArrayView utf8(int column) const;
    // Of a column the schema keeps as a whole number, NOT NULL: read without asking its type.
    qint32 int32(int column) const;
    bool isNull(int column) const;

private:
    [[noreturn]] void fail(const char *step) const;
    int parameter(const char *placeholder) const;
    // The value as QtSql's driver gives it.
    QVariant variant(int column) const;

    sqlite3 *m_connection = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    QString m_text;
    QString m_databasePath;
};

template <> qint32 SqliteRows::value<qint32>(int column) const;
template <> qint64 SqliteRows::value<qint64>(int column) const;
template <> double SqliteRows::value<double>(int column) const;
template <> bool SqliteRows::value<bool>(int column) const;
template <> QString SqliteRows::value<QString>(int column) const;
