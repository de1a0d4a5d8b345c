#pragma once

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// A file the program writes whole is written under a name of its own and takes its real name
// only when complete. A copy of the program that was killed half way leaves those files
// behind; the next start removes them from the folder the program owns.
namespace HalfWrittenFiles {

// The names a file is written under before it takes its own: `prefix` and six random letters or
// digits, as a temporary file is named, then nothing or one of `suffixes`.
QRegularExpression TemporaryNames(const QString &prefix, const QStringList &suffixes = {});

// Removes the plain files directly in `folder` whose whole name matches one of `names`; a link
// is neither followed nor removed, and no sub-folder is looked into. Gives the names removed.
QStringList Remove(const QString &folder, const QList<QRegularExpression> &names);

} // namespace HalfWrittenFiles
