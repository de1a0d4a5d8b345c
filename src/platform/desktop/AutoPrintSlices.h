#pragma once

#include "components/ComError.h"

#include <QDateTime>
#include <QList>
#include <QTimer>
#include <functional>
#include <optional>

class AutoPrintQueue;
struct AutoPrintSettings;
struct WaitingSample;

// The automatic printing on the application's thread, in slices that each hold it HoldMs at most
// (a slice prints one sample at least, and the disk can be slower than that): a call prints a
// slice, and the next slices follow by themselves from the event loop, one after another, until
// nothing due is left. The next look then comes when the oldest waiting sample falls due, a
// minute later at most, whether or not anyone calls, so that the samples of a run print within
// the interval. Between two slices the thread answers the operator, the instrument and a stop.
// The store's mark of each sample done with is the only record of what is done: a restart goes
// on where a stop or a kill left.
//
// A sample whose report cannot be made of what the store holds of it (no row of its kind, a QC
// run gone) would fail alike at every look and hold back every sample after it: it is marked done
// unprinted and told once, its key in the error's trail. Set aside for the session only, it would
// be told again at each start and stay among the first waiting samples read, crowding out the
// others. A failure that is not the sample's (the database held by another program, a full disk,
// no printer, the laboratory's template) marks nothing: that sample and those after it print
// later, in order.
class AutoPrintSlices
{
public:
    static constexpr qint64 HoldMs = 50;
    // Prints one waiting sample by the settings' reports. Gives the error of a sample whose
    // report cannot be made, having printed nothing of it; raises any other failure.
    using PrintSample = std::function<std::optional<ComError>(
        const WaitingSample &, const AutoPrintSettings &, AutoPrintQueue &)>;

    explicit AutoPrintSlices(PrintSample print);

    // Prints a slice now and lets the rest follow. Raises the slice's error; or else the error of
    // a sample marked unprinted, each once, the oldest first; or else the first error a slice met
    // on its own since the last call. A sample that failed for another reason than its own, and
    // those after it, wait for the next slice, a minute later.
    void Call();

private:
    // Raises the slice's error once the next look is set.
    void PrintSlice();
    void Slice();
    void LookAgainIn(qint64 ms);

    PrintSample m_print;
    QTimer m_nextSlice;
    std::optional<ComError> m_failedAlone;
    // The errors of the samples marked unprinted, not raised yet.
    QList<ComError> m_notPrinted;
    // The samples stored up to then print together: an earlier slice found one of them due.
    QDateTime m_togetherUntil;
    // The longest a sample of the last slice took, which the next slice expects of its own.
    qint64 m_longestSampleNs = 0;
};
