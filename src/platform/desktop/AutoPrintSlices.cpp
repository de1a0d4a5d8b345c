#include "platform/desktop/AutoPrintSlices.h"

#include "platform/store/CurrentDatabase.h"
#include "platform/store/run/AutoPrintPlan.h"
#include "platform/store/run/AutoPrintQueue.h"

#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <utility>

namespace {

// The most waiting samples a slice reads of each kind, more than it can print.
constexpr qint32 SliceMost = 50;
// A slice begins no sample that, as long as the longest yet, would end it past AimMs: the rest of
// HoldMs is room for a sample slower than those before it.
constexpr qint64 AimMs = 40;
static_assert(AimMs < AutoPrintSlices::HoldMs);
// While another program holds the database.
constexpr qint64 HeldDatabaseRetryMs = 1000;
constexpr qint64 NsPerMs = 1000000;

// The error of a sample marked unprinted, naming it where the error lists show it: in the trail.
ComError NotPrinted(const ComError &error, qint32 sampleKey)
{
    return ComError(error.number(),
                    error.source() +
                        QStringLiteral("|AutoPrint, sample %1 not printed").arg(sampleKey),
                    QStringLiteral("Sample %1 was not printed automatically and will not be "
                                   "tried again: %2")
                        .arg(sampleKey)
                        .arg(error.description()));
}

} // namespace

AutoPrintSlices::AutoPrintSlices(PrintSample print) : m_print(std::move(print))
{
    m_nextSlice.setSingleShot(true);
    QObject::connect(&m_nextSlice, &QTimer::timeout, &m_nextSlice, [this] {
        try {
            PrintSlice();
        } catch (const ComError &error) {
            // Nobody called: the next call raises it.
            if (!m_failedAlone)
                m_failedAlone = error;
        }
    });
}

void AutoPrintSlices::Call()
{
    PrintSlice();
    if (!m_notPrinted.isEmpty())
        throw m_notPrinted.takeFirst();
    if (m_failedAlone)
        throw *std::exchange(m_failedAlone, std::nullopt);
}

void AutoPrintSlices::PrintSlice()
{
    m_nextSlice.stop();
    try {
        Slice();
    } catch (const ComError &) {
        LookAgainIn(AutoPrintPlan::LongestLookMs);
        throw;
    }
}

void AutoPrintSlices::Slice()
{
    QElapsedTimer held;
    held.start();
    const auto database = CurrentDatabase();
    AutoPrintQueue queue(*database);
    const AutoPrintSettings settings = queue.settings();
    const AutoPrintPlan plan(QDateTime::currentDateTime(), settings.intervalMinutes);
    const QList<WaitingSample> waiting =
        plan.order(queue.waiting(settings, plan.atHandSince(), SliceMost));
    const AutoPrintPlan::Printing printing = plan.printNow(waiting, m_togetherUntil);
    m_togetherUntil = printing.togetherUntil;
    if (printing.samples.isEmpty())
        return LookAgainIn(plan.msUntilDue(waiting));
    // While another program holds the database nothing is printed: the marks could not be
    // written, and the same samples would come out again.
    if (!queue.takesMarksNow())
        return LookAgainIn(HeldDatabaseRetryMs);
    qint64 longest = m_longestSampleNs;
    m_longestSampleNs = 0;
    for (const WaitingSample &sample : printing.samples) {
        const qint64 start = held.nsecsElapsed();
        const std::optional<ComError> notPrinted = m_print(sample, settings, queue);
        queue.markPrinted(sample.sampleKey);
        if (notPrinted)
            m_notPrinted.append(NotPrinted(*notPrinted, sample.sampleKey));
        m_longestSampleNs = std::max(m_longestSampleNs, held.nsecsElapsed() - start);
        longest = std::max(longest, m_longestSampleNs);
        if (held.nsecsElapsed() + longest > AimMs * NsPerMs)
            break;
    }
    LookAgainIn(0);
}

void AutoPrintSlices::LookAgainIn(qint64 ms)
{
    m_nextSlice.start(std::chrono::milliseconds(ms));
}
