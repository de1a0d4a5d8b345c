#include "platform/store/Database.h"

#include "components/OutsideText.h"
#include "components/WholeFile.h"
#include "platform/store/DatabaseAccess.h"
#include "platform/store/DatabaseFile.h"
#include "platform/store/LogsLeftBehind.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"
#include "platform/store/StoreLog.h"
#include "platform/store/StoreSchema.h"
#include "platform/store/Transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

// Each Database needs its own QtSql connection name; the atomic counter keeps names unique across
// threads, and the first name ends in 1 because the counter is pre-incremented.
QString NextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("tessaryn-store-%1").arg(++counter);
}

// Logs the message as a warning and returns it in an OpenResult with no database; fileVersion
// stays 0 unless the caller knows it, as for a file newer than the program.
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
    const QString shown = ShownOutsideText(path);
    const QString leftAsItWas = QStringLiteral(" The file was left as it was.");
    // NotSqlite and Foreign both give NotADatabase; Unreadable and Held share CannotOpen and,
    // unlike the others, do not add that the file was left as it was.
    switch (file.state()) {
    case DatabaseFile::State::NotSqlite:
        return Refusal(OpenOutcome::NotADatabase,
                       QStringLiteral("%1 is not a database file.").arg(shown) + leftAsItWas);
    case DatabaseFile::State::Foreign:
        return Refusal(OpenOutcome::NotADatabase,
                       QStringLiteral("%1 is a database of another program.").arg(shown) +
                           leftAsItWas);
    case DatabaseFile::State::Damaged: {
        const QString damaged =
            QStringLiteral("The database %1 is damaged (%2).").arg(shown, file.detail());
        return Refusal(OpenOutcome::Damaged, damaged + leftAsItWas);
    }
    case DatabaseFile::State::Unreadable:
    case DatabaseFile::State::Held:
        return Refusal(
            OpenOutcome::CannotOpen,
            QStringLiteral("The database %1 cannot be read: %2").arg(shown, file.detail()));
    case DatabaseFile::State::Ours:
        // A file of ours at or below the latest version passes and is migrated later; a file at
        // version 7 with latest 5 is refused as NewerThanProgram and carries 7.
        if (file.version() <= latest)
            return std::nullopt;
        return Refusal(OpenOutcome::NewerThanProgram,
                       QStringLiteral("The database %1 has schema version %2, written by a newer "
                                      "program; this program knows versions up to %3.")
                               .arg(shown)
                               .arg(file.version())
                               .arg(latest) +
                           leftAsItWas,
                       file.version());
    // A file that does not exist is not a refusal: open goes on to create it.
    case DatabaseFile::State::New:
        break;
    }
    return std::nullopt;
}

// A pragma's value cannot be bound; only the program's own numbers are written this way.
void SetHeaderNumber(const Database &database, const char *pragma, qint32 value)
{
    // The value is pasted into the statement text with arg, which is why only the program's own
    // integers come through here.
    SqlQuery(database, QStringLiteral("PRAGMA %1 = %2").arg(QLatin1String(pragma)).arg(value))
        .exec();
}

// The longest path the system takes (PATH_MAX).
constexpr qsizetype MostPathCharacters = 4096;

// Gives the complete new database its name, where no file is.
QString PlaceNewFile(const QString &building, const QString &path)
{
    // An empty result means the file took its name; otherwise the WholeFile failure reason is
    // returned as text, the same convention create uses for its other steps.
    if (const std::optional<WholeFile::Failure> failure =
            WholeFile::Place(building, path, WholeFile::Mode::NewOnly))
        return QStringLiteral("it could not take its name: %1").arg(failure->reason);
    return {};
}

// The check reads the file through a connection of its own, made and closed on the worker,
// and compares there the file's schema with the program's.
DatabaseFile InspectWhile(const QString &path, const DatabaseFile::SchemaCheck &check,
                          DatabaseFile::Pages pages, const std::function<void()> &work)
{
    // With no caller work to overlap, the inspection simply runs on this thread.
    if (!work)
        return DatabaseFile::inspect(path, check, pages);
    // std::launch::async gives the inspection its own thread; path, check and pages are copied
    // into it, so the check lambda must own what it uses.
    std::future<DatabaseFile> file =
        std::async(std::launch::async, &DatabaseFile::inspect, path, check, pages);
    work();
    // Waits for the inspection only after the caller's work is done; get also rethrows anything
    // the inspection raised.
    return file.get();
}

// A log of an unfinished session beside the file, which the first connection writes back into it.
bool LeftALog(const QString &path)
{
    // Only a log file with content counts: an empty -wal file beside the database is treated as no
    // log.
    return QFileInfo(path + QStringLiteral("-wal")).size() != 0;
}

// A file whose pages may be read after it is open (with no log left beside it): one that needs
// no migration, and that a connection opens without writing to it, in write-ahead logging
// already.
bool OpensUnwritten(const DatabaseFile &file, qint32 latest)
{
    // A file at an older version would be written by its migrations, and one not yet logging ahead
    // would be switched by applyPragmas; either would write before its pages were checked.
    return file.state() == DatabaseFile::State::Ours && file.version() == latest &&
           file.writeAheadLogged();
}

// Why a commit of this thread was last held back, for the statement that failed with it; SQLite
// asks the hook on the thread that commits, inside the statement.
thread_local WholeFileCheck::Verdict t_heldBack = WholeFileCheck::Verdict::Pending;

// SQLite asks it as a write commits: non-zero turns the commit into a rollback. It runs inside
// SQLite and must neither wait nor raise.
int HoldCommitsUntilTheFilePassed(void *check) noexcept
{
    // The void pointer is the WholeFileCheck that checkBehind registered along with this hook.
    const WholeFileCheck::Verdict verdict = static_cast<const WholeFileCheck *>(check)->verdict();
    if (verdict == WholeFileCheck::Verdict::Passed)
        return 0;
    // Records whether the check was still running or had refused the file, so the statement's
    // error can say which.
    t_heldBack = verdict;
    return 1;
}

} // namespace

// The program's own schema and digest, with no check of the pages behind the start.
OpenResult Database::open(const QString &path, const std::function<void()> &whileChecking)
{
    return open(path, StoreSchema(), StoreSchemaDigest(), whileChecking, {}, {});
}

OpenResult Database::open(const QString &path, std::span<const Migration> schema,
                          const std::function<void()> &whileChecking)
{
    // With no digest, a file at the newest version is still compared against the schema built from
    // the migrations.
    return open(path, schema, {}, whileChecking, {}, {});
}

OpenResult Database::openCheckingBehind(const QString &path,
                                        const std::function<void()> &whileChecking,
                                        std::function<void(const QString &)> told,
                                        const CheckStart &checkStart)
{
    // Passing told is what turns on the check of the pages behind the start.
    return open(path, StoreSchema(), StoreSchemaDigest(), whileChecking, std::move(told),
                checkStart);
}

OpenResult Database::open(const QString &path, std::span<const Migration> schema,
                          const QByteArray &digest, const std::function<void()> &whileChecking,
                          std::function<void(const QString &)> told, const CheckStart &checkStart)
{
    // latest is the version of the last migration; an empty list gives 0, so any file of ours
    // above version 0 counts as newer.
    const qint32 latest = schema.empty() ? 0 : schema.back().version;
    // A path of only whitespace is refused like an empty one.
    if (path.trimmed().isEmpty())
        return Refusal(OpenOutcome::CannotOpen, QStringLiteral("No database file is set."));
    const QString shown = ShownOutsideText(path);
    // A path of 4097 characters or more is refused before the file system is asked about it.
    if (path.size() > MostPathCharacters)
        return Refusal(OpenOutcome::CannotOpen,
                       QStringLiteral("The database path \"%1\" is longer than any path the "
                                      "system takes (%2 characters at most).")
                           .arg(shown)
                           .arg(MostPathCharacters));
    const QFileInfo info(path);
    if (info.isDir())
        return Refusal(OpenOutcome::CannotOpen,
                       QStringLiteral("The database path %1 is a folder, not a file.").arg(shown));
    // A folder that is not there may be a drive that is not mounted: the program must not go
    // on with a new, empty database in its place.
    if (!QFileInfo(info.absolutePath()).isDir())
        return Refusal(OpenOutcome::CannotOpen,
                       QStringLiteral("The folder %1 of the database %2 does not exist. No "
                                      "database was opened or created.")
                           .arg(ShownOutsideText(info.absolutePath()), shown));
    // Permissions are checked before the file is read: an unreadable file, a write-protected file,
    // then a write-protected folder.
    const QString accessProblem = DatabaseAccessProblem(path, DatabaseAccess::of(path));
    if (!accessProblem.isEmpty())
        return Refusal(OpenOutcome::CannotOpen, accessProblem);

    // Captures the span, not the migrations themselves, so it can run on the inspection thread.
    // Newer files are not compared, since RefusalFor refuses them anyway. At the latest version a
    // matching digest spares building a schema; otherwise the file is compared with the shape of
    // its first `version` migrations, so a version 3 file is checked against migrations 1 to 3.
    // When that shape cannot be built, no departures are reported.
    const auto departures = [schema, latest, digest](qint32 version, const SchemaShape &found) {
        if (version > latest)
            return SchemaShape::Departures{};
        if (version == latest && !digest.isEmpty() && found.digest() == digest)
            return SchemaShape::Departures{};
        const std::optional<SchemaShape> expected =
            shapeAfter(schema.first(static_cast<size_t>(version)));
        return expected ? found.departuresFrom(*expected) : SchemaShape::Departures{};
    };
    // A log left beside the file says at once that it is read whole before it is opened, as
    // after a stop in the middle of a session.
    const bool mayCheckBehind = told && !LeftALog(path);
    // When checking behind, pages are left unread; otherwise the inspection runs quick_check over
    // every page.
    DatabaseFile file = InspectWhile(
        path, departures,
        mayCheckBehind ? DatabaseFile::Pages::Unread : DatabaseFile::Pages::Checked, whileChecking);
    // Only a file that can be opened without being written is handed out before its pages are
    // read.
    const bool behind = mayCheckBehind && OpensUnwritten(file, latest);
    // A file that does not qualify had its pages skipped by the first inspection, so it is
    // inspected again in full, now on this thread, since whileChecking has already run.
    if (mayCheckBehind && !behind)
        file = DatabaseFile::inspect(path, departures);
    if (std::optional<OpenResult> refusal = RefusalFor(file, path, latest))
        return *refusal;
    // For a new file, create builds and places it before the connection below opens the path.
    const bool creating = file.state() == DatabaseFile::State::New;
    if (creating) {
        if (std::optional<OpenResult> refusal = create(path, schema))
            return *refusal;
    }

    // The constructor is private, so the object is made with new rather than make_shared.
    std::shared_ptr<Database> database(new Database(path, NextConnectionName()));
    QString failure = database->openConnection();
    // The check behind is set up only once the connection is open, since it needs the connection's
    // SQLite handle.
    if (failure.isEmpty() && behind)
        failure = database->checkBehind(
            [path, latest]() -> std::optional<QString> {
                // The re-inspection reads every page but checks no schema. A file held by another
                // program gives no verdict yet; otherwise an empty message means it passed.
                const DatabaseFile file = DatabaseFile::inspectHeld(path);
                if (file.state() == DatabaseFile::State::Held)
                    return std::nullopt;
                const std::optional<OpenResult> refusal = RefusalFor(file, path, latest);
                return refusal ? refusal->message : QString();
            },
            std::move(told), checkStart);
    // Both a connection that cannot be opened and a hook that cannot be set refuse the open.
    if (!failure.isEmpty())
        return Refusal(OpenOutcome::CannotOpen,
                       QStringLiteral("The database %1 cannot be opened: %2").arg(shown, failure));
    // create has already run every migration on a new file, so migrating from latest runs none;
    // the result is then reported as Fresh with fileVersion 0.
    OpenResult result = database->migrate(creating ? latest : file.version(), schema);
    if (creating) {
        result.outcome = OpenOutcome::Fresh;
        result.fileVersion = 0;
        result.message =
            QStringLiteral("Created the database %1 (schema version %2).").arg(shown).arg(latest);
    }
    // On MigrationFailed the database is dropped here, and its destructor closes the connection;
    // every other outcome is logged and hands the database over.
    if (result.outcome != OpenOutcome::MigrationFailed) {
        qCInfo(lcStore).noquote() << result.message;
        result.database = std::move(database);
    }
    return result;
}

std::optional<OpenResult> Database::create(const QString &path, std::span<const Migration> schema)
{
    const QString shown = ShownOutsideText(path);
    // Made only for its owner (0600), as SQLite then makes its journal files.
    WholeFile::Failure notMade;
    // notMade is filled only when no temporary file could be made.
    const std::optional<QString> placeholder = WholeFile::CreateTemporary(path, &notMade);
    if (!placeholder)
        return Refusal(
            OpenOutcome::CannotOpen,
            QStringLiteral("The database %1 cannot be created: %2").arg(shown, notMade.reason));
    const QString building = *placeholder;

    QString failure;
    OpenOutcome outcome = OpenOutcome::CannotOpen;
    {
        Database database(building, NextConnectionName());
        failure = database.openConnection();
        if (failure.isEmpty()) {
            // m_schemaVersion starts at 0, so every migration runs on the empty file.
            if (std::optional<MigrationFailure> failed = database.applyMigrations(schema)) {
                outcome = OpenOutcome::MigrationFailed;
                failure = QStringLiteral("schema version %1 (%2): %3")
                              .arg(failed->version)
                              .arg(QLatin1String(failed->description), failed->reason);
            } else {
                // Ends write-ahead logging so that the single file holds the whole database before
                // it takes its name.
                failure = database.closeLog();
            }
        }
    }
    // With no database at the path, any journal files left beside it are set aside before the new
    // file takes the name; a nullopt counts as success.
    if (failure.isEmpty())
        failure = SetAsideLogsOfAGoneDatabase(path).value_or(QString());
    if (failure.isEmpty())
        failure = PlaceNewFile(building, path);
    if (failure.isEmpty())
        return std::nullopt;
    // On any failure, the temporary file and any journal files beside it are removed.
    QFile::remove(building);
    for (const char *suffix : JournalSuffixes)
        QFile::remove(building + QLatin1String(suffix));
    // The outcome stays CannotOpen unless a migration failed.
    return Refusal(outcome, QStringLiteral("The database %1 could not be created (%2). Nothing "
                                           "was left on the disk.")
                                .arg(shown, failure));
}

std::optional<SchemaShape> Database::shapeAfter(std::span<const Migration> migrations)
{
    // The same steps always make the same schema: they are the key.
    std::vector<void (*)(const Database &)> steps;
    // The key is the sequence of apply functions, so two lists that share their steps share one
    // cached shape.
    for (const Migration &migration : migrations)
        steps.push_back(migration.apply);
    // The mutex guards the cache because inspections call this from worker threads; the cache
    // lives until the program ends.
    static std::mutex guard;
    static std::map<std::vector<void (*)(const Database &)>, SchemaShape> built;
    const std::lock_guard<std::mutex> lock(guard);
    if (const auto found = built.find(steps); found != built.end())
        return found->second;

    // An in-memory database on its own connection starts empty and disappears when the object
    // leaves this scope.
    Database memory(QStringLiteral(":memory:"), NextConnectionName());
    if (!memory.connection().open()) {
        qCWarning(lcStore).noquote() << "The schema to check databases against cannot be built:"
                                     << memory.connection().lastError().text();
        return std::nullopt;
    }
    // Nothing is cached on failure, so the next call tries to build the shape again.
    if (const std::optional<MigrationFailure> failed = memory.applyMigrations(migrations)) {
        qCWarning(lcStore).noquote()
            << "The schema to check databases against cannot be built: version" << failed->version
            << failed->reason;
        return std::nullopt;
    }
    // The shape is copied out while the lock is still held.
    return built.emplace(std::move(steps), SchemaShape::of(memory.connection())).first->second;
}

Database::Database(QString path, QString connectionName)
    : m_path(std::move(path)), m_connectionName(std::move(connectionName))
{
    // Only registers the named connection with its path; openConnection or the caller opens it.
    QSqlDatabase connection =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    connection.setDatabaseName(m_path);
}

Database::~Database()
{
    // database(name, false) fetches the connection without opening it; it is closed before its
    // name is removed.
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase Database::connection() const
{
    // Passing false returns the connection as it is, without opening it when closed.
    return QSqlDatabase::database(m_connectionName, false);
}

std::optional<QString> Database::wholeFileVerdict() const
{
    // A database with no check behind it may always be written.
    if (!m_wholeFileCheck)
        return QString();
    switch (m_wholeFileCheck->verdict()) {
    case WholeFileCheck::Verdict::Pending:
        return std::nullopt;
    case WholeFileCheck::Verdict::Passed:
        return QString();
    case WholeFileCheck::Verdict::Refused:
        break;
    }
    return m_wholeFileCheck->refusal();
}

void Database::RaiseHeldBackCommit(const QString &path)
{
    // A refused file gives FileRefused; anything else, meaning the check is still pending, gives
    // Unchecked naming the path.
    if (t_heldBack == WholeFileCheck::Verdict::Refused)
        throw ComError(StoreError::FileRefused, StoreError::Source(),
                       QStringLiteral("The database file failed its check of every page: "
                                      "nothing was written to it."));
    throw ComError(StoreError::Unchecked, StoreError::Source(),
                   QStringLiteral("The database %1 is still being checked after the start: "
                                  "nothing was written to it yet.")
                       .arg(ShownOutsideText(path)));
}

QString Database::checkBehind(WholeFileCheck::Read check, std::function<void(const QString &)> told,
                              const CheckStart &checkStart)
{
    // QtSql hands out the connection's own handle for this use, named by its type.
    const QVariant handle = connection().driver()->handle();
    // The type name is checked before the variant's data is cast to a sqlite3 pointer.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return QStringLiteral("its connection gives no handle to hold its writes with");
    // The hook receives a raw pointer to this check; it stays valid while the connection is open,
    // because the destructor closes the connection in its body, before this member is destroyed.
    m_wholeFileCheck = std::make_shared<WholeFileCheck>(std::move(check), std::move(told));
    sqlite3_commit_hook(*static_cast<sqlite3 *const *>(handle.constData()),
                        &HoldCommitsUntilTheFilePassed, m_wholeFileCheck.get());
    // Without a checkStart, the reading of pages begins at once.
    if (!checkStart) {
        m_wholeFileCheck->start();
        return {};
    }
    // A weak pointer lets begin run after the database is gone without keeping the check alive or
    // starting it.
    checkStart([check = std::weak_ptr<WholeFileCheck>(m_wholeFileCheck)] {
        if (const std::shared_ptr<WholeFileCheck> held = check.lock())
            held->start();
    });
    return {};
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
    // Setting journal_mode returns the mode actually in force; any answer other than wal raises
    // Failed with that mode.
    const QString mode = QueryValue(connection(), QStringLiteral("PRAGMA journal_mode = WAL"));
    if (mode.compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        StoreError::Raise(
            StoreError::Failed,
            QStringLiteral("write-ahead logging is not available (journal mode %1)").arg(mode));
    SqlQuery(*this, QStringLiteral("PRAGMA synchronous = FULL")).exec();
    SqlQuery(*this, QStringLiteral("PRAGMA foreign_keys = ON")).exec();
    // The lists read whole tables of a year's results and worklist; a cache that holds them
    // spares reading their pages again from the file at every fill.
    SqlQuery(*this, QStringLiteral("PRAGMA cache_size = -65536")).exec();
}

QString Database::closeLog()
{
    // Leaving write-ahead logging writes the log back into the file and removes it, so the
    // file alone is the whole database when it takes its name; the next open turns it on again.
    QString mode;
    try {
        mode = QueryValue(connection(), QStringLiteral("PRAGMA journal_mode = DELETE"));
    } catch (const ComError &error) {
        return error.description();
    }
    // Any resulting mode other than delete means the log was not written back and removed.
    if (mode.compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
        return QStringLiteral("its write-ahead log could not be written back");
    return {};
}

std::optional<Database::MigrationFailure>
Database::applyMigrations(std::span<const Migration> schema)
{
    for (size_t index = 0; index < schema.size(); ++index) {
        const Migration &migration = schema[index];
        // Migrations must be numbered 1, 2, 3 in order, with version n at index n - 1; shapeAfter
        // relies on this when it takes the first `version` of them.
        Q_ASSERT(migration.version == static_cast<qint32>(index) + 1);
        // Versions the file already has are skipped.
        if (migration.version <= m_schemaVersion)
            continue;
        try {
            // Each migration commits in its own Transaction together with its header numbers; an
            // error stops the loop with m_schemaVersion at the last committed version.
            Transaction transaction(*this);
            // application_id is written with the first migration, so the file is recognised as
            // ours in the same commit that gives it version 1.
            if (migration.version == 1)
                SetHeaderNumber(*this, "application_id", DatabaseFile::ApplicationId);
            migration.apply(*this);
            // user_version is what inspection later reads as the file's version.
            SetHeaderNumber(*this, "user_version", migration.version);
            transaction.commit();
        } catch (const ComError &error) {
            return MigrationFailure{migration.version, migration.description, error.description()};
        }
        m_schemaVersion = migration.version;
    }
    return std::nullopt;
}

// Starting from the file's version makes applyMigrations run only the migrations the file lacks.
OpenResult Database::migrate(qint32 fileVersion, std::span<const Migration> schema)
{
    m_schemaVersion = fileVersion;
    const QString shown = ShownOutsideText(m_path);
    // The reported version is the last one committed: a file at 3 whose migration 5 fails after 4
    // committed stays at 4.
    if (const std::optional<MigrationFailure> failed = applyMigrations(schema))
        return Refusal(OpenOutcome::MigrationFailed,
                       QStringLiteral("Updating the database %1 to schema version %2 (%3) "
                                      "failed (%4). The database stays at version %5.")
                           .arg(shown)
                           .arg(failed->version)
                           .arg(QLatin1String(failed->description), failed->reason)
                           .arg(m_schemaVersion),
                       fileVersion);

    // The database itself is attached by open; here the outcome starts as UpToDate.
    OpenResult result{OpenOutcome::UpToDate, {}, fileVersion, nullptr};
    // A file at 3 with migrations up to 5 is reported as Migrated from 3 to 5; a file already at 5
    // is reported as opened.
    if (fileVersion < m_schemaVersion) {
        result.outcome = OpenOutcome::Migrated;
        result.message = QStringLiteral("Updated the database %1 from schema version %2 to %3.")
                             .arg(shown)
                             .arg(fileVersion)
                             .arg(m_schemaVersion);
    } else {
        result.message = QStringLiteral("Opened the database %1 (schema version %2).")
                             .arg(shown)
                             .arg(m_schemaVersion);
    }
    return result;
}
