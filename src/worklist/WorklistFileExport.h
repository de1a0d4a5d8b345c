#pragma once

#include "components/WorklistData.h"
#include "components/WorklistExport.h"

#include <QString>

class Formatter;

// Saves the whole worklist to a worklist file: the entries of the four kinds, read at once from
// the store, while the four record objects that the worklist entry screen holds are re-read and
// left on their first entry, as after walking them.
class WorklistFileExport
{
public:
    WorklistFileExport(WorklistExport &entries, PatWLCollab &patients, CtlWLCollab &controls,
                       AdjWLCollab &adjustors, VerWLCollab &verifiers);

    // Every entry, started or not, each kind in the order its record object presents it.
    WorklistLines entries();
    // Writes the entries to the file (WorklistFileWriter::write, with its errors).
    void save(const QString &path, const Formatter &formatter);

private:
    WorklistExport &m_entries;
    QList<WorklistCollab *> m_collabs;
};
