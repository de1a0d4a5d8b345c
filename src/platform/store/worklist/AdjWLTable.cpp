/*
 * Describes the AdjWL table for the worklist base: its single column maps to
 * AdjWLRecord::adjustorsID, and the description is built once as function-local statics.
 */
#include "platform/store/worklist/AdjWLTable.h"

#include "components/WorklistData.h"

namespace AdjWLTable {

const WorklistKindTable<AdjWLRecord> &Table()
{
    static const RecordColumn<AdjWLRecord> columns[] = {
        {AdjustorsID, &AdjWLRecord::adjustorsID},
    };
    static const WorklistKindTable<AdjWLRecord> table{
        {WorklistKind::Adjustor, Name, WorklistId, {}, QLatin1String()}, columns, {}};
    return table;
}

} // namespace AdjWLTable
