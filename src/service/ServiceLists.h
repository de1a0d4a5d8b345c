#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The program lists of the service mode: the description lists (a program's name and its
// description, the first two comma-separated fields of a data line) and the list of viewable
// programs (one name a line).
namespace ServiceLists {

// The description of the first entry named exactly sProgram; nothing when no entry is. Raises
// ServiceError::NoDescription when that entry has no description field, or when the list is
// empty (it could not be read, which was reported at load).
std::optional<QString> DescriptionOf(const QVector<QStringList> &entries, const QString &sProgram);

// The lines of the view list; CR LF and LF both end a line.
QStringList ViewLines(const QString &sText);

// Whether some view line, trimmed, names the program. Names compare without regard to case, as
// the instrument takes its commands upper-cased: a program whose file name is in lower case is
// viewable too.
bool IsViewable(const QStringList &viewLines, const QString &sProgram);

} // namespace ServiceLists
