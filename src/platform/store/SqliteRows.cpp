/*
 * Runs one statement directly on the SQLite handle behind the Qt connection. The constructor
 * prepares the statement, bind sets values by placeholder name, next steps through rows, and the
 * value readers convert the current row's columns. The destructor finalizes the statement. Every
 * failure goes through RaiseStatementFailure with SQLite's message and its primary result code.
 */
#include "platform/store/SqliteRows.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"

#include <QSqlDriver>
#include <sqlite3.h>

SqliteRows::SqliteRows(const Database &database, const QString &statement)
    : m_text(statement), m_databasePath(database.connection().databaseName())
{
    // QtSql hands out the connection's own handle for this use, named by its type.
    const QVariant handle = database.connection().driver()->handle();
    // An invalid handle, or one of another type, leaves no connection, and the next check raises
    // with code -1.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_connection = *static_cast<sqlite3 *const *>(handle.constData());
    if (!m_connection)
        RaiseStatementFailure("prepare", m_text, QStringLiteral("The database is not open."), -1,
                              m_databasePath);
    // The length is in bytes: a statement of 10 UTF-16 units passes 20. With no tail pointer, only
    // the first statement in the text is compiled.
    if (sqlite3_prepare16_v2(m_connection, m_text.utf16(), int(m_text.size() * sizeof(QChar)),
                             &m_statement, nullptr) != SQLITE_OK)
        fail("prepare");
}

SqliteRows::~SqliteRows()
{
    sqlite3_finalize(m_statement);
}

int SqliteRows::parameter(const char *placeholder) const
{
    // SQLite names a parameter with its prefix, so ":filter" matches and "filter" gives 0.
    const int index = sqlite3_bind_parameter_index(m_statement, placeholder);
    if (index == 0)
        RaiseStatementFailure("bind", m_text,
                              QStringLiteral("No placeholder %1.").arg(QLatin1String(placeholder)),
                              -1, m_databasePath);
    return index;
}

SqliteRows &SqliteRows::bind(const char *placeholder, qint32 value)
{
    if (sqlite3_bind_int(m_statement, parameter(placeholder), value) != SQLITE_OK)
        fail("bind");
    return *this;
}

SqliteRows &SqliteRows::bind(const char *placeholder, const QString &value)
{
    // A null string binds as an empty text, as the store's other statements bind it.
    const void *text = value.isNull() ? static_cast<const void *>(u"") : value.utf16();
    // SQLITE_TRANSIENT makes SQLite copy the text, so the temporary string may go after the call.
    // A null string has size 0, so it binds as an empty text.
    if (sqlite3_bind_text16(m_statement, parameter(placeholder), text,
                            int(value.size() * sizeof(QChar)), SQLITE_TRANSIENT) != SQLITE_OK)
        fail("bind");
    return *this;
}

SqliteRows &SqliteRows::bind(const QString &placeholder, qint32 value)
{
    // The temporary UTF-8 bytes live until the end of this statement, which covers the call.
    return bind(placeholder.toUtf8().constData(), value);
}

SqliteRows &SqliteRows::bind(const QString &placeholder, bool value)
{
    // True binds as 1 and false as 0.
    return bind(placeholder.toUtf8().constData(), qint32(value));
}

SqliteRows &SqliteRows::bind(const QString &placeholder, const QString &value)
{
    return bind(placeholder.toUtf8().constData(), value);
}

bool SqliteRows::next()
{
    // Any step result other than a row or done raises, so a busy or failed step never reads as the
    // end of the rows.
    switch (sqlite3_step(m_statement)) {
    case SQLITE_ROW:
        return true;
    case SQLITE_DONE:
        return false;
    default:
        fail("step");
    }
}

void SqliteRows::fail(const char *step) const
{
    // Masking keeps the primary code: the extended 2067 gives 19, a constraint failure.
    RaiseStatementFailure(step, m_text, QString::fromUtf8(sqlite3_errmsg(m_connection)),
                          sqlite3_extended_errcode(m_connection) & 0xff, m_databasePath);
}

QVariant SqliteRows::variant(int column) const
{
    // A NULL column becomes a null QString variant, so the readers give 0, false or a null string
    // for it.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT:
        return value<QString>(column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

template <> qint32 SqliteRows::value<qint32>(int column) const
{
    // Integers are taken directly; other types convert through variant, so the text "42" gives 42.
    if (sqlite3_column_type(m_statement, column) == SQLITE_INTEGER)
        return static_cast<qint32>(sqlite3_column_int64(m_statement, column));
    return variant(column).toInt();
}

template <> qint64 SqliteRows::value<qint64>(int column) const
{
    if (sqlite3_column_type(m_statement, column) == SQLITE_INTEGER)
        return sqlite3_column_int64(m_statement, column);
    return variant(column).toLongLong();
}

template <> double SqliteRows::value<double>(int column) const
{
    // A number is read as it is kept, without a QVariant in between: a listing reads many.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
        // SQLite converts an integer to a double itself.
        return sqlite3_column_double(m_statement, column);
    default:
        return variant(column).toDouble();
    }
}

template <> bool SqliteRows::value<bool>(int column) const
{
    return variant(column).toBool();
}

template <> QString SqliteRows::value<QString>(int column) const
{
    // A NULL column yields a null string while an empty text yields an empty one, which keeps the
    // two apart.
    if (sqlite3_column_type(m_statement, column) != SQLITE_TEXT)
        return variant(column).toString();
    // The text first, then its length, as SQLite asks.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    const int bytes = sqlite3_column_bytes(m_statement, column);
    // An empty text is a text, not a null string.
    return bytes == 0 ? QStringLiteral("") : QString::fromUtf8(text, bytes);
}

QByteArrayView SqliteRows::utf8(int column) const
{
    // The text first, then its length, as SQLite asks.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_statement, column));
    // The view points into SQLite's own buffer, which is valid only until the next step or the
    // statement is finalized.
    return QByteArrayView(text, sqlite3_column_bytes(m_statement, column));
}

qint32 SqliteRows::int32(int column) const
{
    // There is no type check: NULL reads as 0 and text is converted by SQLite.
    return sqlite3_column_int(m_statement, column);
}

bool SqliteRows::isNull(int column) const
{
    // Tells a NULL from the 0 that int32 gives for it.
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}
