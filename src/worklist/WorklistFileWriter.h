#pragma once

#include "components/WorklistImport.h"

#include <QString>

class Formatter;

// Writes a worklist file: the warning line, an empty line, then the patients, controls,
// adjustors and verifiers, each in list order, every line ended by CR LF. A file with a text
// holding a comma or a line feed says after the empty line that its texts may stand between
// quotes (WorklistFileLayout::QuotedTextsLine), and quotes them.
class WorklistFileWriter
{
public:
    explicit WorklistFileWriter(const Formatter &formatter) : m_formatter(formatter) {}

    // The file's text. Raises WorklistError::ValueNotWritable, naming the entry and the value, for
    // a value the file cannot carry: a text with a carriage return, a line feed outside the
    // comments, a NUL or a character outside the code page, a range that is not a finite number,
    // a birth date that does not read back.
    QString format(const WorklistLines &lines) const;
    // Writes to a temporary file in the same folder that replaces the file only once complete, so
    // a failure leaves the old file, or none, as it was. Raises WorklistError::ValueNotWritable
    // (nothing written), DiskFull, FileAccess.
    void write(const QString &path, const WorklistLines &lines) const;

private:
    const Formatter &m_formatter;
};
