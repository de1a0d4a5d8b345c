#pragma once

#include "platform/store/run/AutoPrintQueue.h"

#include <QDateTime>
#include <QList>

// When the automatic printing prints and in what order, at one moment. The waiting samples print
// together once one of them has waited the interval. Those that waited less than twice the
// interval are the work at hand (a run, or a sample only just late) and print first, oldest
// first; the others are a backlog (a kind chosen over samples that waited unprinted, a printer
// that failed for a while, a session that ended before they printed), which can no longer print
// in time and prints after them, oldest first: it never holds back a run's samples, however long
// it is.
class AutoPrintPlan
{
public:
    // The longest wait before looking again, so that a change of the interval, or a sample
    // stored while nothing waited, is seen within a minute.
    static constexpr qint64 LongestLookMs = 60000;

    AutoPrintPlan(const QDateTime &now, qint32 intervalMinutes);

    // What prints at a look: the samples, in order, and the moment up to which the samples
    // stored print together from then on (null: none).
    struct Printing
    {
        QList<WaitingSample> samples;
        QDateTime togetherUntil;
    };

    // Samples stored from then on are the work at hand.
    QDateTime atHandSince() const { return m_atHandSince; }
    // The samples in the order they print; each once.
    QList<WaitingSample> order(const QList<WaitingSample> &waiting) const;
    // Every sample, in order, once one has waited the interval: those stored until now then
    // print together, also over the next looks. Else those stored until `togetherUntil`, the
    // moment an earlier look found them due.
    Printing printNow(const QList<WaitingSample> &ordered, const QDateTime &togetherUntil) const;
    // How long until the samples fall due, at most LongestLookMs; 0 when they are due.
    qint64 msUntilDue(const QList<WaitingSample> &waiting) const;

private:
    QDateTime m_now;
    qint64 m_intervalSecs;
    QDateTime m_atHandSince;
};
