/*
 * Builds the name-column texts of the duplicate-cup list and orders its rows by creation time.
 */
#include "worklist/DupSampleCupRec.h"

#include "worklist/EntryFieldRules.h"

#include <algorithm>

QString PatientNameColumn(const QString &sLastName, const QString &sFirstName)
{
    const QString sLast = sLastName.trimmed();
    const QString sFirst = sFirstName.trimmed();
    // When either part is empty, the other is returned alone; for example, " Ab " and "" give
    // "Ab".
    if (sLast.isEmpty() || sFirst.isEmpty())
        return sLast + sFirst;
    return sLast + QStringLiteral(", ") + sFirst;
}

QString VerifierNameColumn(const QString &sLotNum, quint8 nLevel)
{
    return sLotNum + QLatin1Char('-') + LevelText(nLevel);
}

void SortNewestFirst(QList<DupSampleCupRec> &rows)
{
    // stable_sort keeps rows that compare equal in their incoming order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DupSampleCupRec &a, const DupSampleCupRec &b) {
                         // A valid time sorts before an invalid one. Two invalid times compare
                         // false both ways, so they keep their order.
                         if (!a.TimeCreated.isValid() || !b.TimeCreated.isValid())
                             return a.TimeCreated.isValid() && !b.TimeCreated.isValid();
                         return a.TimeCreated > b.TimeCreated;
                     });
}
