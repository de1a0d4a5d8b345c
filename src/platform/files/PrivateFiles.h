#pragma once

#include <QString>

// The database and its backups hold patient names, birth dates and operator hashes, so the
// files and folders the program makes for them belong to the account running it alone.
namespace PrivateFiles {

// Creates the folder and every missing folder above it, each open to its owner only (0700).
// Folders that exist already are left as they are. False when the folder is not there after.
bool MakeFolder(const QString &path);

// Creates an empty file that only its owner may read and write (0600), where no file is. False
// with the reason in `problem` when the path exists already or the file cannot be created.
bool CreateEmptyFile(const QString &path, QString *problem);

} // namespace PrivateFiles
