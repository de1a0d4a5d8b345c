#pragma once

#include <QString>
#include <optional>

// SQLite applies the log or journal it finds beside a database file to that file. Left of an
// earlier database of the same name (taken away, or killed while it changed), they would be
// written into a new database made under that name: its schema replaced by the old pages, or
// the file found damaged. Before a new database takes the name, they are set aside under a name
// of their own (their rows are kept for whoever looks for the database that went), and the
// shared-memory index, which holds nothing of its own, is removed. Gives the reason when one
// cannot be moved: the new database must then not take the name.
std::optional<QString> SetAsideLogsOfAGoneDatabase(const QString &path);
