/*
 * Plans automatic printing at one moment, fixed at construction. order removes repeated sample
 * keys and sorts the work at hand before the backlog, each part oldest first. printNow prints
 * everything once the oldest has waited the interval; otherwise it prints only those an earlier
 * look found due. msUntilDue gives the wait until that point.
 */
#include "platform/store/run/AutoPrintPlan.h"

#include <QSet>
#include <algorithm>

namespace {

// Ties on the stored time are broken by key, so equal times still sort the same way on every look.
bool StoredBefore(const WaitingSample &a, const WaitingSample &b)
{
    return a.stored < b.stored || (a.stored == b.stored && a.sampleKey < b.sampleKey);
}

} // namespace

// The work at hand starts twice the interval before now. With 5 minutes that is 600 seconds back.
// An interval of 0 puts it at now and makes any waiting sample due at once.
AutoPrintPlan::AutoPrintPlan(const QDateTime &now, qint32 intervalMinutes)
    : m_now(now), m_intervalSecs(qint64(intervalMinutes) * 60),
      m_atHandSince(now.addSecs(-2 * m_intervalSecs))
{}

QList<WaitingSample> AutoPrintPlan::order(const QList<WaitingSample> &waiting) const
{
    QList<WaitingSample> ordered;
    QSet<qint32> keys;
    // The first entry of each key is kept and later repeats are dropped.
    for (const WaitingSample &sample : waiting) {
        if (!keys.contains(sample.sampleKey)) {
            keys.insert(sample.sampleKey);
            ordered.append(sample);
        }
    }
    std::sort(ordered.begin(), ordered.end(),
              [this](const WaitingSample &a, const WaitingSample &b) {
                  const bool aAtHand = a.stored >= m_atHandSince;
                  const bool bAtHand = b.stored >= m_atHandSince;
                  return aAtHand != bAtHand ? aAtHand : StoredBefore(a, b);
              });
    return ordered;
}

AutoPrintPlan::Printing AutoPrintPlan::printNow(const QList<WaitingSample> &ordered,
                                                const QDateTime &togetherUntil) const
{
    // A result of 0 means the oldest has waited the interval. Everything then prints, and now
    // becomes the new together moment.
    if (!ordered.isEmpty() && msUntilDue(ordered) == 0)
        return {ordered, m_now};
    Printing printing{{}, togetherUntil};
    for (const WaitingSample &sample : ordered) {
        if (togetherUntil.isValid() && sample.stored <= togetherUntil)
            printing.samples.append(sample);
    }
    // A null moment tells the next look that nothing is being printed together.
    if (printing.samples.isEmpty())
        printing.togetherUntil = QDateTime();
    return printing;
}

qint64 AutoPrintPlan::msUntilDue(const QList<WaitingSample> &waiting) const
{
    if (waiting.isEmpty())
        return LongestLookMs;
    const auto oldest = std::min_element(waiting.begin(), waiting.end(), StoredBefore);
    const qint64 untilDue = m_now.msecsTo(oldest->stored.addSecs(m_intervalSecs));
    return std::clamp<qint64>(untilDue, 0, LongestLookMs);
}
