#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The file in which the simulated instrument keeps its reagent positions between program
// starts, as a real instrument keeps its count of the tests left in each pack: the REAGENT
// message of each loaded position, one a line, UTF-8.
namespace KeptReagents {

// The messages the file keeps: none when it does not exist. Nothing, and the reason, when it
// cannot be read or holds anything but REAGENT messages of distinct positions 1 to 12; the
// file is then taken whole or not at all.
std::optional<QStringList> Read(const QString &sPath, QString *problem);
// Replaces the file with these messages, whole or not at all; false and the reason when it
// cannot be written.
bool Write(const QString &sPath, const QStringList &lines, QString *problem);

} // namespace KeptReagents
