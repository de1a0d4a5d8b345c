/*
 * Maps a clicked row to its action: only patient rows show ranges, unless their trimmed decimals
 * column reads exactly SPECIAL.
 */
#include "results/ResultRowClick.h"

#include "components/SampleKinds.h"

namespace ResultRowClick {

Action ActionFor(qint32 lKind, const QString &sDecimalsColumn)
{
    if (lKind != ReviewKind::PatientType)
        return Deselect;
    if (sDecimalsColumn.trimmed() == QLatin1String("SPECIAL"))
        return ClearRanges;
    return ShowRanges;
}

} // namespace ResultRowClick
