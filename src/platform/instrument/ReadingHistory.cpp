/*
 * Keeps only the last Depth readings, dropping the oldest one: after 12 calls to Add, Average
 * covers readings 3 to 12.
 */
#include "platform/instrument/ReadingHistory.h"

#include <numeric>

void ReadingHistory::Add(double dValue)
{
    m_values.append(dValue);
    if (m_values.size() > Depth)
        m_values.removeFirst();
}

double ReadingHistory::Average() const
{
    if (m_values.isEmpty())
        return 0.0;
    return std::accumulate(m_values.cbegin(), m_values.cend(), 0.0) / m_values.size();
}
