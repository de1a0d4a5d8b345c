/*
 * Builds the verifier table description once, on the first call. VerifierLevel serves as the code
 * criterion a Search filters by, and no column is kept read-only.
 */
#include "platform/store/worklist/VerWLTable.h"

#include "components/WorklistData.h"

namespace VerWLTable {

const WorklistKindTable<VerWLRecord> &Table()
{
    static const RecordColumn<VerWLRecord> columns[] = {
        {AccNum, &VerWLRecord::accNum},
        {VerifierLotNum, &VerWLRecord::verifierLotNum},
        {VerifierLevel, &VerWLRecord::verifierLevel},
        {VerifierLowRange, &VerWLRecord::verifierLowRange},
        {VerifierHighRange, &VerWLRecord::verifierHighRange},
    };
    // In the order of VerWLSearchCriteria.
    static const QLatin1String criteria[] = {AccNum, VerifierLotNum};
    static const WorklistKindTable<VerWLRecord> table{
        {WorklistKind::Verifier, Name, WorklistId, criteria, VerifierLevel}, columns, {}};
    return table;
}

} // namespace VerWLTable
