/*
 * File, query and log helpers shared by the store tests. File reads and writes check their results
 * with gtest; FirstValue runs a statement on the database's connection through QueryValue, and
 * RowCount builds on it. RawConnection registers its own named QSQLITE connection and drops it
 * when it ends. LogCapture swaps in a Qt message handler that appends every message to one
 * process-wide list, and puts the previous handler back when it ends.
 */
#include "StoreTestHelpers.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"

#include <QFile>
#include <gtest/gtest.h>

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    // EXPECT rather than ASSERT because ASSERT needs a void function; a file that fails to open
    // reads as empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT here ends the helper at the first failure, so no write is tried after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QString FirstValue(const Database &database, const QString &statement)
{
    return QueryValue(database.connection(), statement);
}

qint64 RowCount(const Database &database, const QString &table)
{
    // The table name is pasted into the statement, so it must be a plain name.
    return FirstValue(database, QStringLiteral("SELECT count(*) FROM ") + table).toLongLong();
}

bool TableExists(const Database &database, const QString &table)
{
    SqlQuery query(database, QStringLiteral("SELECT count(*) FROM sqlite_schema"
                                            " WHERE type = 'table' AND name = :name"));
    query.bind(QStringLiteral(":name"), table).exec();
    query.next();
    // True only when exactly one table of that name is listed.
    return query.value<qint32>(0) == 1;
}

// The path is part of the connection name, so each path gets its own registered connection.
RawConnection::RawConnection(const QString &path) : m_name(QStringLiteral("test-raw-") + path)
{
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    connection.setDatabaseName(path);
    EXPECT_TRUE(connection.open());
}

RawConnection::~RawConnection()
{
    // Closed before it is removed; the false keeps this lookup from opening it again.
    QSqlDatabase::database(m_name, false).close();
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase RawConnection::connection() const
{
    return QSqlDatabase::database(m_name, false);
}

namespace {

QStringList &Captured()
{
    static QStringList messages;
    return messages;
}

QtMessageHandler &PreviousHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

void Capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    Captured() << message;
}

} // namespace

LogCapture::LogCapture()
{
    Captured().clear();
    // Emptied first, so messages() holds only what is logged while this object lives.
    PreviousHandler() = qInstallMessageHandler(&Capture);
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(PreviousHandler());
}

const QStringList &LogCapture::messages() const
{
    return Captured();
}
