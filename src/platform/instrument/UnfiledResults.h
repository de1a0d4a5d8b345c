#pragma once

#include <QString>
#include <QStringList>

// The finished samples the store did not take under their worklist entry, because the entry
// left the worklist after the instrument loaded its cup or the store refused the sample: what was
// measured was measured all the same and must not be thrown away. Each is kept as the instrument
// sent it, with when and why, one a line, for a person to read with the report that named it.
//
// Not in the journal of received lines: that journal holds work still to be done and empties
// itself once it is done, and every start reads it again. A line kept here is done with as far as
// the program can go; it waits for a person, so it lives in a file of its own that only grows.
namespace UnfiledResults {

// The file in the data folder.
QString Path();
// Appends `<time>\t<why>\t<line>`, on the disk before it returns; false with the reason in
// `problem`.
bool Keep(const QString &sWhy, const QString &sLine, QString *problem);
// The same for bytes that may not be a line at all (a record of the journal that could not be
// read back), kept as they are; they hold no line end.
bool KeepBytes(const QString &sWhy, const QByteArray &bytes, QString *problem);
// The same for many lines of one reason, in one write: all of them kept, or none.
bool KeepLines(const QString &sWhy, const QStringList &lines, QString *problem);

} // namespace UnfiledResults
