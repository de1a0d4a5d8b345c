#pragma once

#include "components/WorklistImport.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Formatter;

// One data line of a worklist file and its number in the file, counted from 1.
struct WorklistFileLine
{
    qint32 number = 0;
    QString text;
};

enum class WorklistFileStatus {
    // There is no such file.
    Missing,
    // The file holds nothing, or nothing but comments and empty lines.
    Empty,
    // The first line, trimmed, is not the warning line.
    NotWorklistFile,
    // The file's data lines follow.
    Data,
};

struct WorklistFileText
{
    WorklistFileStatus status = WorklistFileStatus::Missing;
    QList<WorklistFileLine> lines;
};

// Reads a worklist file: first the whole file into its data lines, then every data line into an
// entry of its kind, all before anything is added, so a bad line stops the load before the
// worklist changes.
class WorklistFileReader
{
public:
    explicit WorklistFileReader(const Formatter &formatter) : m_formatter(formatter) {}

    // Raises FileAccess when the file exists but cannot be read.
    WorklistFileText load(const QString &path) const;
    // Lines end in CR LF. Empty lines and lines whose first non-blank character is an apostrophe
    // are skipped (a line of blanks is data). Raises Overflow for more than 32,766 lines.
    WorklistFileText split(const QByteArray &content) const;
    // The entries of the data lines, each kind in file order. Lines of a kind other than 1 to 4
    // are skipped; fields after the kind's last are ignored. The first bad line raises, its
    // description naming the line: SubscriptOutOfRange (too few fields), TypeMismatch (a kind
    // that is not a number, a birth date that is not a date), Overflow (a number that does not
    // fit its field).
    WorklistLines parse(const QList<WorklistFileLine> &lines) const;

private:
    const Formatter &m_formatter;
};
