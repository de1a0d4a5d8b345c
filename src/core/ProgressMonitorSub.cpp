/*
 * Turns each percent event into the progress screen's bar value, whatever the event id. A value
 * that is not a number or is NaN is refused. Any other value is clamped to the qint16 range,
 * rounded and shown with its number.
 */
#include "core/ProgressMonitorSub.h"

#include "core/frmProgress.h"
#include "platform/controls/DefaultInstance.h"

#include <algorithm>
#include <cmath>
#include <limits>

bool ProgressMonitorSub::OnPublisherEvent(qint32 /*lEventID*/, const QVariant &vData)
{
    bool isNumber = false;
    const double percent = vData.toDouble(&isNumber);
    // NaN converts without error, so isNumber alone does not catch it.
    if (!isNumber || std::isnan(percent))
        return false;
    // Halves round to even, so 36.5 shows 36 and 37.5 shows 38.
    const double rounded = std::nearbyint(std::clamp<double>(
        percent, std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max()));
    frmProgress &progress = DefaultInstance<frmProgress>();
    progress.setBarValue(static_cast<qint16>(rounded));
    progress.setShowValue(true);
    return true;
}
