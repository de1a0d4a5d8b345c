#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

using TextMap = QHash<qint32, QString>;

// Reads a text table: one `number<TAB>text` a line; empty lines and lines starting with "#"
// are skipped. Escapes in a text: "\n" line break, "\t" tab, "\\" backslash; any other
// backslash stays. A line that cannot be read, or that repeats a number, is left out (the first
// text of a number wins) and described in *problems.
TextMap ParseStringFile(const QByteArray &bytes, QStringList *problems);

// The parsed tables of the process, read once per file and again only when the file changes.
// The problems of a table (a missing or unreadable file too, when reportMissing) go to the
// event log once for each version of the file.
namespace StringFileCache {
std::shared_ptr<const TextMap> table(const QString &path, bool reportMissing);
}
