#include "platform/store/DatabaseMaintenanceClass.h"

#include "platform/files/PrivateFiles.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreLog.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QStringList>
#include <sqlite3.h>
#include <thread>

namespace {

// What SQLite answered the statements run on the worker.
struct Outcome
{
    int code = SQLITE_OK;
    QString message;
    // The statement run last: the one that failed, where one did.
    QString last;
    // The first column of the last statement's first row, where it gave one (a pragma's answer).
    int answer = 0;
};

// Runs one statement on the connection, its one parameter bound to `value` when given; the first
// column of its first row goes to `answer`.
int Run(sqlite3 *connection, const QString &statement, const QString &value, int *answer)
{
    sqlite3_stmt *prepared = nullptr;
    int code = sqlite3_prepare16_v2(connection, statement.utf16(),
                                    int(statement.size() * sizeof(QChar)), &prepared, nullptr);
    if (code == SQLITE_OK && !value.isNull())
        code = sqlite3_bind_text16(prepared, 1, value.utf16(), int(value.size() * sizeof(QChar)),
                                   SQLITE_TRANSIENT);
    if (code == SQLITE_OK) {
        code = sqlite3_step(prepared);
        if (code == SQLITE_ROW)
            *answer = sqlite3_column_int(prepared, 0);
        if (code == SQLITE_DONE || code == SQLITE_ROW)
            code = SQLITE_OK;
    }
    sqlite3_finalize(prepared);
    return code;
}

// Runs the statements one after the other on a connection of its own on a worker thread (the
// first one's one parameter bound to `value`, when given), while this thread goes on with its
// events, the operator's input aside: the screen that shows the progress keeps painting. At
// log-off nothing else uses the database.
Outcome RunOnWorker(const QString &path, const QStringList &statements, const QString &value)
{
    Outcome outcome{SQLITE_OK, QString(), statements.value(0), 0};
    QEventLoop done;
    std::thread worker([&] {
        sqlite3 *connection = nullptr;
        const QByteArray file = QFile::encodeName(path);
        outcome.code =
            sqlite3_open_v2(file.constData(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        if (outcome.code == SQLITE_OK) {
            // As the store's own connection: a rewritten file is on the disk when it is done.
            sqlite3_busy_timeout(connection, 5000);
            outcome.code =
                sqlite3_exec(connection, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        }
        for (qsizetype index = 0; index < statements.size() && outcome.code == SQLITE_OK; ++index) {
            outcome.last = statements[index];
            outcome.code =
                Run(connection, statements[index], index == 0 ? value : QString(), &outcome.answer);
        }
        if (outcome.code != SQLITE_OK)
            outcome.message = connection ? QString::fromUtf8(sqlite3_errmsg(connection))
                                         : QString::fromUtf8(sqlite3_errstr(outcome.code));
        sqlite3_close(connection);
        QMetaObject::invokeMethod(&done, &QEventLoop::quit, Qt::QueuedConnection);
    });
    done.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return outcome;
}

// Whether the store's connection stands inside a transaction.
bool InTransaction(const Database &database)
{
    const QVariant handle = database.connection().driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.constData());
    return connection && sqlite3_get_autocommit(connection) == 0;
}

// Runs a rewrite of the database on the worker, and the statements `after` it there; raises as a
// statement of the store raises. As on the store's own connection, it is refused inside a
// transaction. The outcome of the last statement run.
Outcome Rewrite(const Database &database, const QString &statement,
                const QString &value = QString(), const QStringList &after = {})
{
    // Its connection is not the store's, whose commits the check of every page holds back.
    const std::optional<QString> verdict = database.wholeFileVerdict();
    if (!verdict)
        StoreError::Raise(StoreError::Unchecked,
                          QStringLiteral("The database is still being checked after the start; "
                                         "it can be copied or compacted once the check has "
                                         "passed."));
    if (!verdict->isEmpty())
        StoreError::Raise(StoreError::Damaged, *verdict);
    if (InTransaction(database))
        RaiseStatementFailure("run", statement,
                              QStringLiteral("cannot VACUUM from within a transaction"),
                              SQLITE_ERROR, database.path());
    const Outcome outcome = RunOnWorker(database.path(), QStringList{statement} + after, value);
    if (outcome.code != SQLITE_OK)
        RaiseStatementFailure("run", outcome.last, outcome.message, outcome.code & 0xff,
                              database.path());
    return outcome;
}

} // namespace

DatabaseMaintenanceClass::DatabaseMaintenanceClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

void DatabaseMaintenanceClass::BackupTo(const QString &sPath)
{
    // SQLite refuses an existing target itself; asking first gives the operator a clear text.
    if (QFileInfo::exists(sPath))
        StoreError::Raise(StoreError::Refused,
                          QStringLiteral("The backup file %1 exists already.").arg(sPath));
    // SQLite copies into an empty file too, and keeps the mode it was made with.
    QString problem;
    if (!PrivateFiles::CreateEmptyFile(sPath, &problem))
        StoreError::Raise(
            StoreError::Failed,
            QStringLiteral("The backup file %1 cannot be created: %2").arg(sPath, problem));
    // A consistent snapshot, even of a database in write-ahead-log mode, in one statement.
    try {
        Rewrite(*m_database, QStringLiteral("VACUUM INTO ?"), sPath);
    } catch (const ComError &error) {
        QFile::remove(sPath);
        throw error.withDescription(QStringLiteral("The database could not be copied to %1: %2")
                                        .arg(sPath, error.description()));
    }
}

void DatabaseMaintenanceClass::Compact()
{
    try {
        // The rewrite passes every page through the log, whose file keeps that size while the
        // program's connection holds the database open, into the next session: it is written
        // back and cut to nothing there too, on the worker, for cutting a file of the database's
        // size takes the disk a while. Its answer says whether a reader kept it from that.
        const Outcome outcome = Rewrite(*m_database, QStringLiteral("VACUUM"), QString(),
                                        {QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")});
        if (outcome.answer != 0)
            qCWarning(lcStore).noquote()
                << QStringLiteral("The log of the database %1 keeps its size until the program "
                                  "ends: another connection was reading it.")
                       .arg(m_database->path());
    } catch (const ComError &error) {
        throw error.withDescription(
            QStringLiteral("The database could not be compacted: %1").arg(error.description()));
    }
}
