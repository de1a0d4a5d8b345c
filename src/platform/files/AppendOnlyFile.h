#pragma once

#include <QByteArray>
#include <QString>

// A file that only grows, by whole records appended at its end, for what the program must not
// lose when it is killed or the power fails: the lines received from the instrument that wait to
// be stored, and those kept for a person to read. Only its owner may open it (0600): the lines
// carry patient names.
namespace AppendOnlyFile {

enum class Flush {
    // On the disk before the append returns (the file's data, and the folder's entry of a file
    // the append made): what only this file holds.
    ToDisk,
    // Handed to the system, which outlives a kill of the program: what can be read again from
    // elsewhere after a power failure.
    ToSystem,
};

// Appends the bytes in one write; false with the reason in `problem` when any of them could not
// be written. The file is made when missing; its folder must exist.
bool Append(const QString &path, const QByteArray &bytes, Flush flush, QString *problem);

} // namespace AppendOnlyFile
