#pragma once

#include "platform/store/Migration.h"
#include "platform/store/OpenResult.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <span>

// The one open SQLite database of the program. Every store object that works on it shares its
// connection, found by name, and keeps the database open for as long as it holds it.
class Database
{
public:
    // Opens the database at path, or creates it (and its folder) when there is none, and brings
    // its schema up to the program's. A file that is not a database of this program, is damaged
    // or was written by a newer program is refused without being changed.
    // The file is checked on a worker thread while whileChecking, when given, runs on this one:
    // work of the caller that needs no database waits neither for the check nor the check for it.
    static OpenResult open(const QString &path, const std::function<void()> &whileChecking = {});
    // The same with another list of migrations instead of the program's StoreSchema().
    static OpenResult open(const QString &path, std::span<const Migration> schema,
                           const std::function<void()> &whileChecking = {});

    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QSqlDatabase connection() const;
    const QString &path() const { return m_path; }
    qint32 schemaVersion() const { return m_schemaVersion; }

private:
    Database(QString path, QString connectionName);
    // Empty when the connection is open and set up, else what failed.
    QString openConnection();
    OpenResult migrate(qint32 fileVersion, std::span<const Migration> schema);
    void applyPragmas() const;

    QString m_path;
    QString m_connectionName;
    qint32 m_schemaVersion = 0;
};
