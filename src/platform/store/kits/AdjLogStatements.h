#pragma once

#include "components/AdjustmentLog.h"
#include "platform/store/kits/AdjLogRows.h"

#include <QList>

class Database;

// The queries of the adjustment log: each reads all its rows with bound values.
namespace AdjLogStatements {

AdjLogConfSettings Settings(const Database &database);
// Status 10 or above, in the filter's range (and test), by rising AdjHist_ID, into an empty
// block.
void Adjustments(const Database &database, const AdjLogFilter &filter, AdjLogAdjustmentBlock &into);
QList<AdjLogTest> Tests(const Database &database, const QDateTime &from, const QDateTime &to);
// Of each adjustor level and replicate number of the adjustment, the newest reading.
QList<AdjLogReplicate> Replicates(const Database &database, qint32 adjHistId);
// The slopes of the complete adjustments of that test code and kit lot with a lower ID, the
// highest ID first.
QList<double> PreviousSlopes(const Database &database, const QString &testName,
                             const QString &kitLot, qint32 adjHistId);
AdjLogReference Reference(const Database &database, qint32 adjHistId);

} // namespace AdjLogStatements
