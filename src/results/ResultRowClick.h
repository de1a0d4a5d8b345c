#pragma once

#include <QString>
#include <QtGlobal>

// What a click on a row of the results list does. Only a patient's result rows have ranges of
// their own to show; a separator or ratio row (marked in its decimals column) clears them.
namespace ResultRowClick {

enum Action {
    Deselect,
    ClearRanges,
    ShowRanges,
};

Action ActionFor(qint32 lKind, const QString &sDecimalsColumn);

} // namespace ResultRowClick
