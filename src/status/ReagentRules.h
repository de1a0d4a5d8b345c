#pragma once

#include "status/WedgeInfo.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QtGlobal>

// The reagent screen's rules: reading order, the status a panel shows and the kit details.
namespace ReagentRules {

enum class Style { Alarm, Warning, Normal, Empty };

struct StyleColors
{
    quint32 back;
    quint32 text;
};
StyleColors ColorsOf(Style style);

struct PanelStatus
{
    Style style;
    qint32 text; // text number; 0 no status text
};

// The kit state of a position from the status modes of its two kit lots (0 for no kit): the
// most pressing of 13, 14 and 15, else 0.
qint32 KitState(qint32 firstMode, qint32 secondMode);
// The first matching rule of severity and kit state decides.
PanelStatus StatusOf(qint32 severity, qint32 kitState);
// The text number of a kit lot's status mode; 0 for a mode without text.
qint32 KitStatusText(qint32 statusMode);

// The sort key: the test code followed by the part letter.
QString WedgeName(const QString &testName, qint16 part);
// The shown name: test code, a blank and the part letter.
QString DisplayName(const QString &testName, qint16 part);
// Where a wedge goes in the list (0-based): before the first whose upper-cased name is greater
// by character codes, so equal names keep their position order.
qsizetype InsertPlace(const QList<WedgeInfo> &wedges, const QString &name);

// Calendar days from the last adjustment to the due date. Empty when the kit was never adjusted
// or the adjustment is not earlier than the due date.
QString DaysUntilAdjustment(const QDateTime &lastAdjustment, const QDateTime &adjustmentDue);

} // namespace ReagentRules
