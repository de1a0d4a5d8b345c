/*
 * Holds two prepared statements on the shared worklist table's cup column, with no kind filter.
 * One asks whether any entry uses a cup, and the other picks the next cup that no entry uses.
 */
#include "platform/store/worklist/WorklistCups.h"

#include "components/WorklistData.h"
#include "platform/store/worklist/WorklistTable.h"

using namespace WorklistTable;

namespace {

QString InUseStatement()
{
    return QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE %2 = :cup)")
        .arg(Name, SampleCupNum);
}

// Every cup from 1 to the last proposed one, probed on the cup index; those after :after come
// first, then the ones from 1 up to it.
QString NextFreeStatement()
{
    // Example: with :after 5 and cups 3 and 7 free, 7 sorts first because 7 <= 5 is false (0); if
    // only 3 were free, the search would wrap to it. Cups above LastProposedSampleCup are never
    // proposed.
    return QStringLiteral("WITH RECURSIVE Cups (Cup) AS (SELECT 1 UNION ALL"
                          " SELECT Cup + 1 FROM Cups WHERE Cup < %1)"
                          " SELECT Cup FROM Cups WHERE NOT EXISTS"
                          " (SELECT 1 FROM %2 WHERE %3 = Cup)"
                          " ORDER BY Cup <= :after, Cup LIMIT 1")
        .arg(LastProposedSampleCup)
        .arg(Name, SampleCupNum);
}

} // namespace

WorklistCups::WorklistCups(const Database &database)
    : m_inUse(database, InUseStatement()), m_nextFree(database, NextFreeStatement())
{}

bool WorklistCups::inUse(qint32 sampleCupNum)
{
    // Cup 0 and negative numbers mean no cup, so the query is skipped.
    if (sampleCupNum <= 0)
        return false;
    m_inUse.bind(QStringLiteral(":cup"), sampleCupNum).exec();
    const bool used = m_inUse.next() && m_inUse.value<bool>(0);
    m_inUse.finish();
    return used;
}

qint32 WorklistCups::nextFree(qint32 after)
{
    m_nextFree.bind(QStringLiteral(":after"), after).exec();
    // No row means every cup up to LastProposedSampleCup is taken.
    const qint32 cup = m_nextFree.next() ? m_nextFree.value<qint32>(0) : 0;
    m_nextFree.finish();
    return cup;
}
