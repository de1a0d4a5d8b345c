#pragma once

#include "components/ComError.h"

#include <QDateTime>
#include <QTimer>
#include <functional>
#include <optional>

class AutoPrintQueue;
struct AutoPrintSettings;
struct WaitingSample;

// The automatic printing on the application's thread, in slices that each hold it HoldMs at most
// (a slice prints one sample at least, and the disk can be slower than that): a call prints a
// slice, and the next slices follow by themselves from the event loop, one after another, until
// nothing due is left. The next look
// then comes when the oldest waiting sample falls due, a minute later at most, whether or not
// anyone calls, so that the samples of a run print within the interval. Between two slices the
// thread answers the operator, the instrument and a stop. The store's mark of each sample
// printed is the only record of what is done: a restart goes on where a stop or a kill left.
class AutoPrintSlices
{
public:
    static constexpr qint64 HoldMs = 50;
    // Prints one waiting sample by the settings' reports.
    using PrintSample =
        std::function<void(const WaitingSample &, const AutoPrintSettings &, AutoPrintQueue &)>;

    explicit AutoPrintSlices(PrintSample print);

    // Prints a slice now and lets the rest follow. Raises the slice's error, or else the first
    // one a slice met on its own since the last call; a failed sample and those after it wait
    // for the next slice, a minute later.
    void Call();

private:
    // Raises the slice's error once the next look is set.
    void PrintSlice();
    void Slice();
    void LookAgainIn(qint64 ms);

    PrintSample m_print;
    QTimer m_nextSlice;
    std::optional<ComError> m_failedAlone;
    // The samples stored up to then print together: an earlier slice found one of them due.
    QDateTime m_togetherUntil;
    // The longest a sample of the last slice took, which the next slice expects of its own.
    qint64 m_longestSampleNs = 0;
};
