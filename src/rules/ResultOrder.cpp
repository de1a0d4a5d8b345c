/*
 * Builds the listing order of a sample's results from its ratios. The constructor gathers every
 * member ID into a set, and Listing uses that set to pick out the results that stand alone before
 * appending each ratio's three entries.
 */
#include "rules/ResultOrder.h"

ResultOrder::ResultOrder(const QList<Ratio> &ratios) : m_ratios(ratios)
{
    for (const Ratio &ratio : ratios)
        m_members << ratio.numerator << ratio.denominator;
}

bool ResultOrder::StandsAlone(qint32 lResultID) const
{
    return !m_members.contains(lResultID);
}

QList<ResultOrder::Entry> ResultOrder::Listing(const QList<qint32> &stored) const
{
    QList<Entry> listing;
    for (const qint32 lResultID : stored) {
        if (StandsAlone(lResultID))
            listing.append({Alone, lResultID, -1});
    }
    for (qsizetype ratio = 0; ratio < m_ratios.size(); ++ratio) {
        // Members come from the ratios themselves, so they are listed even when absent from
        // stored.
        listing.append({Numerator, m_ratios[ratio].numerator, ratio});
        listing.append({Denominator, m_ratios[ratio].denominator, ratio});
        listing.append({RatioRow, 0, ratio});
    }
    return listing;
}
