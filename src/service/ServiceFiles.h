#pragma once

#include <QString>
#include <QStringList>

struct RegistrySetting;

// The files the service mode sends and writes. Every path is built from a folder setting and a
// bare file name, and a name that would leave its folder (a separator, "." or "..") is refused,
// so a list, a setting or a file name cannot make the program send or write a file elsewhere.
namespace ServiceFiles {

// The names of the ordinary files that match a setting's pattern ("folder/DIAG*.HEX"), sorted;
// the pattern's folder part says where, its last part which names.
QStringList FilesMatching(const QString &sPattern);
// A program's name: its file name up to, not including, its first ".".
QString ProgramName(const QString &sFileName);
// sFolder followed by sName; a separator is put between them when the folder lacks one. Raises
// ServiceError::NameLeavesFolder for a name that is empty or not a bare name.
QString FileInFolder(const QString &sFolder, const QString &sName);
// The folder setting's value followed by the name of the first file matching the pattern
// setting's value. Raises ServiceError::NoMatchingFile when nothing matches.
QString MatchedFileIn(const RegistrySetting &folder, const RegistrySetting &pattern);
// The "tmp" copy of a file: in the same folder, its name up to and including its first "."
// followed by "tmp" ("instrument.tmp" for "instrument.cfg"; a name without a "." gains
// ".tmp"). Only the file name is cut, whatever dots its folders hold.
QString TmpCopyPath(const QString &sPath);
// Copies sSource over sDestination whole or not at all. Raises ServiceError::CopyFailed.
void CopyOver(const QString &sSource, const QString &sDestination);

} // namespace ServiceFiles
