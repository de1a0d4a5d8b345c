#pragma once

#include <QString>
#include <memory>

class Database;

// How opening a database file went. Only the first three hand out a database; on every other
// outcome the file was left as it was found (a failed migration keeps the steps before it).
enum class OpenOutcome {
    Fresh,            // a new database was created and seeded
    Migrated,         // an older schema was brought up to the program's
    UpToDate,         // the schema already was the program's
    NewerThanProgram, // written by a newer program: its schema is unknown here
    NotADatabase,     // not an SQLite file, or an SQLite file of some other program
    Damaged,          // an SQLite file that fails its integrity check
    MigrationFailed,  // a migration step failed and was rolled back
    CannotOpen,       // the path cannot be read, written or created
};

struct OpenResult
{
    OpenOutcome outcome = OpenOutcome::CannotOpen;
    // For the operator and the log: what happened, naming the file.
    QString message;
    // The schema version the file had before opening; 0 for a new file.
    qint32 fileVersion = 0;
    std::shared_ptr<Database> database;

    bool isOpen() const { return database != nullptr; }
};
