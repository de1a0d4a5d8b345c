#pragma once

#include <QString>

// What the account running the program may do with a database file and the folder it is in, as
// the file system says. Apart from reading it, so that each refusal can be shown from a table of
// cases, whoever runs the tests.
struct DatabaseAccess
{
    bool fileExists = false;
    bool fileReadable = false;
    bool fileWritable = false;
    bool folderExists = false;
    bool folderWritable = false;

    static DatabaseAccess of(const QString &path);
};

// Why the database at `path` cannot be worked on with that access, naming the file or the
// folder at fault; empty when it can. SQLite writes its journal files beside the database, so
// the folder has to be writable as well as the file.
QString DatabaseAccessProblem(const QString &path, const DatabaseAccess &access);
