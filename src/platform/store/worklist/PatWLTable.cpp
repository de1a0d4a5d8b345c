/*
 * Builds the patient kind's table description from function-local statics on the first call and
 * returns that same object afterwards.
 */
#include "platform/store/worklist/PatWLTable.h"

#include "components/WorklistData.h"

namespace PatWLTable {

const WorklistKindTable<PatWLRecord> &Table()
{
    static const RecordColumn<PatWLRecord> columns[] = {
        {AccNum, &PatWLRecord::accNum},
        {LastName, &PatWLRecord::lastName},
        {FirstName, &PatWLRecord::firstName},
        {Identifier, &PatWLRecord::identifier},
        {Sex, &PatWLRecord::sex},
        {Birthdate, &PatWLRecord::birthdate},
        {PhysicianName, &PatWLRecord::physicianName},
        {Comments, &PatWLRecord::comments},
    };
    // Kept out of columns: the export reads only the shared columns and these, so LinkToSampleID
    // never appears in an export.
    static const RecordColumn<PatWLRecord> readOnly[] = {
        {LinkToSampleID, &PatWLRecord::linkToSampleID},
    };
    // In the order of PatWLSearchCriteria.
    static const QLatin1String criteria[] = {AccNum, LastName, FirstName};
    // Patients have no code criterion, so the code name is empty.
    static const WorklistKindTable<PatWLRecord> table{
        {WorklistKind::Patient, Name, WorklistId, criteria, QLatin1String()}, columns, readOnly};
    return table;
}

} // namespace PatWLTable
