/*
 * Gathers the four kinds' entries from the store for saving and hands them to WorklistFileWriter.
 */
#include "worklist/WorklistFileExport.h"

#include "worklist/WorklistFileWriter.h"

WorklistFileExport::WorklistFileExport(WorklistExport &entries, PatWLCollab &patients,
                                       CtlWLCollab &controls, AdjWLCollab &adjustors,
                                       VerWLCollab &verifiers)
    : m_entries(entries), m_collabs{&patients, &controls, &adjustors, &verifiers}
{}

WorklistLines WorklistFileExport::entries()
{
    for (WorklistCollab *collab : m_collabs) {
        // The record object is re-read first, and then moved to its first entry.
        collab->Fetch();
        // MoveFirst is skipped only when Eof and Bof are both set, that is, when the record object
        // holds no entry.
        if (!(collab->Eof() && collab->Bof()))
            collab->MoveFirst();
    }
    return m_entries.ReadEntries();
}

void WorklistFileExport::save(const QString &path, const Formatter &formatter)
{
    WorklistFileWriter(formatter).write(path, entries());
}
