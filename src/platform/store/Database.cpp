#include "platform/store/Database.h"

#include "platform/files/PrivateFiles.h"
#include "platform/store/DatabaseAccess.h"
#include "platform/store/DatabaseFile.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreLog.h"
#include "platform/store/StoreSchema.h"
#include "platform/store/Transaction.h"

#include <QFileInfo>
#include <QSqlError>
#include <atomic>
#include <future>
#include <optional>

namespace {

QString NextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tessaryn-store-%1").arg(++counter);
}

OpenResult Refusal(OpenOutcome outcome, QString message, qint32 fileVersion = 0)
{
    qCWarning(lcStore).noquote() << message;
    OpenResult result;
    result.outcome = outcome;
    result.message = std::move(message);
    result.fileVersion = fileVersion;
    return result;
}

// The refusal of a file that must not be opened for writing; nothing when it may be.
std::optional<OpenResult> RefusalFor(const DatabaseFile &file, const QString &path, qint32 latest)
{
    const QString leftAsItWas = QStringLiteral(" The file was left as it was.");
    switch (file.state()) {
    case DatabaseFile::State::NotSqlite:
        return Refusal(OpenOutcome::NotADatabase,
                       QStringLiteral("%1 is not a database file.").arg(path) + leftAsItWas);
    case DatabaseFile::State::Foreign:
        return Refusal(OpenOutcome::NotADatabase,
                       QStringLiteral("%1 is a database of another program.").arg(path) +
                           leftAsItWas);
    case DatabaseFile::State::Damaged: {
        const QString damaged =
            QStringLiteral("The database %1 is damaged (%2).").arg(path, file.detail());
        return Refusal(OpenOutcome::Damaged, damaged + leftAsItWas);
    }
    case DatabaseFile::State::Unreadable:
        return Refusal(
            OpenOutcome::CannotOpen,
            QStringLiteral("The database %1 cannot be read: %2").arg(path, file.detail()));
    case DatabaseFile::State::Ours:
        if (file.version() <= latest)
            return std::nullopt;
        return Refusal(OpenOutcome::NewerThanProgram,
                       QStringLiteral("The database %1 has schema version %2, written by a newer "
                                      "program; this program knows versions up to %3.")
                               .arg(path)
                               .arg(file.version())
                               .arg(latest) +
                           leftAsItWas,
                       file.version());
    case DatabaseFile::State::New:
        break;
    }
    return std::nullopt;
}

// A pragma's value cannot be bound; only the program's own numbers are written this way.
void SetHeaderNumber(const Database &database, const char *pragma, qint32 value)
{
    SqlQuery(database, QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(pragma)).arg(value))
        .exec();
}

// The check reads every page through a connection of its own, made and closed on the worker.
DatabaseFile InspectWhile(const QString &path, const std::function<void()> &work)
{
    if (!work)
        return DatabaseFile::inspect(path);
    std::future<DatabaseFile> file = std::async(std::launch::async, &DatabaseFile::inspect, path);
    work();
    return file.get();
}

} // namespace

OpenResult Database::open(const QString &path, const std::function<void()> &whileChecking)
{
    return open(path, StoreSchema(), whileChecking);
}

OpenResult Database::open(const QString &path, std::span<const Migration> schema,
                          const std::function<void()> &whileChecking)
{
    const qint32 latest = schema.empty() ? 0 : schema.back().version;
    if (path.trimmed().isEmpty())
        return Refusal(OpenOutcome::CannotOpen, QStringLiteral("No database file is set."));
    const QFileInfo info(path);
    if (info.isDir())
        return Refusal(OpenOutcome::CannotOpen,
                       QStringLiteral("The database path %1 is a folder, not a file.").arg(path));
    const QString accessProblem = DatabaseAccessProblem(path, DatabaseAccess::of(path));
    if (!accessProblem.isEmpty())
        return Refusal(OpenOutcome::CannotOpen, accessProblem);

    const DatabaseFile file = InspectWhile(path, whileChecking);
    if (std::optional<OpenResult> refusal = RefusalFor(file, path, latest))
        return *refusal;
    if (file.state() == DatabaseFile::State::New) {
        if (!PrivateFiles::MakeFolder(info.absolutePath()))
            return Refusal(OpenOutcome::CannotOpen,
                           QStringLiteral("The folder %1 for the database cannot be created.")
                               .arg(info.absolutePath()));
        // SQLite gives its journal files the mode of the database file.
        QString problem;
        if (!info.exists() && !PrivateFiles::CreateEmptyFile(path, &problem))
            return Refusal(
                OpenOutcome::CannotOpen,
                QStringLiteral("The database %1 cannot be created: %2").arg(path, problem));
    }

    std::shared_ptr<Database> database(new Database(path, NextConnectionName()));
    const QString failure = database->openConnection();
    if (!failure.isEmpty())
        return Refusal(OpenOutcome::CannotOpen,
                       QStringLiteral("The database %1 cannot be opened: %2").arg(path, failure));
    OpenResult result =
        database->migrate(file.state() == DatabaseFile::State::New ? 0 : file.version(), schema);
    if (result.outcome != OpenOutcome::MigrationFailed) {
        qCInfo(lcStore).noquote() << result.message;
        result.database = std::move(database);
    }
    return result;
}

Database::Database(QString path, QString connectionName)
    : m_path(std::move(path)), m_connectionName(std::move(connectionName))
{
    QSqlDatabase connection =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    connection.setDatabaseName(m_path);
}

Database::~Database()
{
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

QString Database::openConnection()
{
    QSqlDatabase connection = this->connection();
    if (!connection.open())
        return connection.lastError().text();
    try {
        applyPragmas();
    } catch (const ComError &error) {
        return error.description();
    }
    return {};
}

void Database::applyPragmas() const
{
    const QString mode = QueryValue(connection(), QStringLiteral("PRAGMA journal_mode = WAL"));
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        StoreError::Raise(
            StoreError::Failed,
            QStringLiteral("write-ahead logging is not available (journal mode %1)").arg(mode));
    SqlQuery(*this, QStringLiteral("PRAGMA synchronous = FULL")).exec();
    SqlQuery(*this, QStringLiteral("PRAGMA foreign_keys = ON")).exec();
}

OpenResult Database::migrate(qint32 fileVersion, std::span<const Migration> schema)
{
    m_schemaVersion = fileVersion;
    for (size_t index = 0; index < schema.size(); ++index) {
        const Migration &migration = schema[index];
        Q_ASSERT(migration.version == static_cast<qint32>(index) + 1);
        if (migration.version <= fileVersion)
            continue;
        try {
            Transaction transaction(*this);
            if (migration.version == 1)
                SetHeaderNumber(*this, "application_id", DatabaseFile::ApplicationId);
            migration.apply(*this);
            SetHeaderNumber(*this, "user_version", migration.version);
            transaction.commit();
        } catch (const ComError &error) {
            return Refusal(OpenOutcome::MigrationFailed,
                           QStringLiteral("Updating the database %1 to schema version %2 (%3) "
                                          "failed (%4). The database stays at version %5.")
                               .arg(m_path)
                               .arg(migration.version)
                               .arg(QLatin1String(migration.description), error.description())
                               .arg(m_schemaVersion),
                           fileVersion);
        }
        m_schemaVersion = migration.version;
    }

    OpenResult result{OpenOutcome::UpToDate, {}, fileVersion, nullptr};
    if (fileVersion == 0) {
        result.outcome = OpenOutcome::Fresh;
        result.message = QStringLiteral("Created the database %1 (schema version %2).")
                             .arg(m_path)
                             .arg(m_schemaVersion);
    } else if (fileVersion < m_schemaVersion) {
        result.outcome = OpenOutcome::Migrated;
        result.message = QStringLiteral("Updated the database %1 from schema version %2 to %3.")
                             .arg(m_path)
                             .arg(fileVersion)
                             .arg(m_schemaVersion);
    } else {
        result.message = QStringLiteral("Opened the database %1 (schema version %2).")
                             .arg(m_path)
                             .arg(m_schemaVersion);
    }
    return result;
}
