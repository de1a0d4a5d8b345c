#pragma once

#include <QString>

// Makes the program's database at `path`, or takes the one there, adds rows that fill pages well
// past its definitions, then overwrites some of the last of them: its header, definitions and
// other rows are sound, so only a read of every page finds it damaged.
void MakeDatabaseWithDamagedRows(const QString &path);
