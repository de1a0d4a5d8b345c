/*
 * Describes the CtlWL table for the worklist base: its two columns map to controlsID and
 * controlLevel of CtlWLRecord, and the description is built once as function-local statics.
 */
#include "platform/store/worklist/CtlWLTable.h"

#include "components/WorklistData.h"

namespace CtlWLTable {

const WorklistKindTable<CtlWLRecord> &Table()
{
    static const RecordColumn<CtlWLRecord> columns[] = {
        {ControlsID, &CtlWLRecord::controlsID},
        {ControlLevel, &CtlWLRecord::controlLevel},
    };
    static const WorklistKindTable<CtlWLRecord> table{
        {WorklistKind::Control, Name, WorklistId, {}, QLatin1String()}, columns, {}};
    return table;
}

} // namespace CtlWLTable
