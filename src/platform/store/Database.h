#pragma once

#include "components/WholeFile.h"
#include "platform/store/Migration.h"
#include "platform/store/OpenResult.h"
#include "platform/store/SchemaShape.h"
#include "platform/store/WholeFileCheck.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>

// The one open SQLite database of the program. Every store object that works on it shares its
// connection, found by name, and keeps the database open for as long as it holds it.
class Database
{
public:
    // SQLite's journal files beside a database.
    static constexpr auto &JournalSuffixes = WholeFile::JournalSuffixes;

    // Opens the database at path, or creates it when there is none, and brings its schema up to
    // the program's. A missing folder is refused: it is never made here. A new database is built
    // whole under a temporary name of its own (WholeFile) and takes the path only when complete,
    // so a failure (a full disk) leaves nothing behind. A file that is not a database of this
    // program, is damaged (empty, failing the integrity check, or lacking a table, column, index
    // or trigger that the migrations of its version made, or holding one of them defined
    // otherwise) or was written by a newer program is refused without being changed.
    // The file is checked on a worker thread while whileChecking, when given, runs on this one:
    // work of the caller that needs no database waits neither for the check nor the check for it.
    static OpenResult open(const QString &path, const std::function<void()> &whileChecking = {});
    // The same with another list of migrations instead of the program's StoreSchema().
    static OpenResult open(const QString &path, std::span<const Migration> schema,
                           const std::function<void()> &whileChecking = {});
    // What lets the check of every page behind the start begin: called once, as the file is
    // opened, with what begins it, which it runs on the application's thread when the check may
    // take the disk and a core (the program's: once its first window has drawn itself). It may
    // run it after the database has gone, which then begins nothing.
    using CheckStart = std::function<void(std::function<void()> begin)>;

    // As open, for the program's start, which must not wait for a read of every page: a database
    // of this program that is up to date, logs ahead and has no log of an unfinished session
    // beside it is handed out once what tells its kind and schema is read. Its pages are then
    // read on a connection of their own on a worker thread, from when `checkStart` lets them (at
    // once without it), and `told` gets the verdict (the refusal as open would give it, empty
    // when the file passed) on the application's thread.
    // Until it has passed, a commit writes nothing and raises at once, as one meeting another
    // program's lock does (StoreError::Unchecked, then StoreError::FileRefused for a file that
    // failed), so that nobody waits for the check and a damaged file is never written. Another
    // program that keeps the pages from being read delays the verdict, never refuses the file.
    // Any other file is checked whole before it is opened, as by open, and `told` is not called.
    static OpenResult openCheckingBehind(const QString &path,
                                         const std::function<void()> &whileChecking,
                                         std::function<void(const QString &)> told,
                                         const CheckStart &checkStart = {});

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QSqlDatabase connection() const;
    const QString &path() const { return m_path; }
    qint32 schemaVersion() const { return m_schemaVersion; }
    // Why the file must not be written, as open would refuse it; empty when it may; nothing
    // while the check of every page runs behind the start. Never waits.
    std::optional<QString> wholeFileVerdict() const;
    // Raises the error of a statement whose commit the check of every page held back on this
    // thread (SqlQuery): the file is not checked yet, or failed. `path` is the database's.
    [[noreturn]] static void RaiseHeldBackCommit(const QString &path);

private:
    struct MigrationFailure
    {
        qint32 version;
        const char *description;
        QString reason;
    };

    Database(QString path, QString connectionName);
    // `digest`, when given, is that of the schema all of `schema` makes (SchemaShape::digest): a
    // database of the newest version with it lacks nothing, and needs no schema built to know.
    // `told`, when given, checks the pages behind as openCheckingBehind says.
    static OpenResult open(const QString &path, std::span<const Migration> schema,
                           const QByteArray &digest, const std::function<void()> &whileChecking,
                           std::function<void(const QString &)> told, const CheckStart &checkStart);
    // Builds a new database for path beside it and gives it the path; the refusal on failure.
    static std::optional<OpenResult> create(const QString &path, std::span<const Migration> schema);
    // What the migrations make of an empty database: built in memory at the first asking and
    // kept for the life of the program. None when they cannot be run.
    static std::optional<SchemaShape> shapeAfter(std::span<const Migration> migrations);
    // Empty when the connection is open and set up, else what failed.
    QString openConnection();
    OpenResult migrate(qint32 fileVersion, std::span<const Migration> schema);
    // Runs the migrations past the current version, each in its own transaction.
    std::optional<MigrationFailure> applyMigrations(std::span<const Migration> schema);
    // Ends write-ahead logging on the file; empty when the log was written back and removed.
    QString closeLog();
    void applyPragmas() const;
    // Reads the pages on a worker with `check` from when `checkStart` lets it, and holds every
    // commit back until it has passed; empty when it could, else what failed.
    QString checkBehind(WholeFileCheck::Read check, std::function<void(const QString &)> told,
                        const CheckStart &checkStart);

    QString m_path;
    QString m_connectionName;
    qint32 m_schemaVersion = 0;
    // Waited for once the connection is closed: its worker reads on a connection of its own.
    // Shared only with what begins it later, which holds it weakly.
    std::shared_ptr<WholeFileCheck> m_wholeFileCheck;
};
