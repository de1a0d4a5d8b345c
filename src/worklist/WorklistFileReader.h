#pragma once

#include "components/WorklistImport.h"
#include "worklist/WorklistFileLayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Formatter;
class QIODevice;

// One data line of a worklist file and its number in the file, counted from 1; quotedTexts when
// the file said before it that its texts may stand between quotes.
struct WorklistFileLine
{
    qint32 number = 0;
    QString text;
    bool quotedTexts = false;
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
    // Lines end in CR LF; a lone CR or LF belongs to its line. Empty lines and lines whose first
    // non-blank character is an apostrophe are skipped (a line of blanks is data); the comment
    // WorklistFileLayout::QuotedTextsLine marks the lines after it as quoting their texts. The
    // device is read a line at a time, and no line further than the longest a valid file holds
    // (WorklistFileLayout::LongestLine), so a file of any size costs what that line costs.
    // Raises, naming the line, Overflow for a longer line or for more than 32,766 lines and
    // TypeMismatch for a data line holding a NUL character; a first line too long to be the
    // warning line is NotWorklistFile.
    WorklistFileText read(QIODevice &device) const;
    // read() over bytes in memory.
    WorklistFileText split(const QByteArray &content) const;
    // The entries of the data lines, each kind in file order. Lines of a kind other than 1 to 4
    // are skipped; fields after the kind's last are ignored. The first bad line raises, its
    // description naming the line: SubscriptOutOfRange (too few fields), TypeMismatch (a kind
    // that is not a number, a birth date that is not a date, a quote left open, a value the entry
    // panels would not take: longer than its box, a line break outside the comments, a NUL, a
    // code the box has no character for), Overflow (a number that does not fit its field). The
    // boxes' key filters are not applied: they govern typed keys only.
    // With `lineNumbers`, the line of every entry goes there.
    WorklistLines parse(const QList<WorklistFileLine> &lines,
                        WorklistFileLineNumbers *lineNumbers = nullptr) const;

private:
    const Formatter &m_formatter;
};
