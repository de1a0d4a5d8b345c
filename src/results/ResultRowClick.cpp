#include "results/ResultRowClick.h"

namespace ResultRowClick {

Action ActionFor(qint32 lKind, const QString &sDecimalsColumn)
{
    if (lKind != 1)
        return Deselect;
    if (sDecimalsColumn.trimmed() == QLatin1String("SPECIAL"))
        return ClearRanges;
    return ShowRanges;
}

} // namespace ResultRowClick
