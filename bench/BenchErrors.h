#pragma once

// Counts what reaches ReportError on the error channel: a step that failed on the way is no
// measurement.

#include "components/EventChannel.h"

#include <QDebug>
#include <QVariant>
#include <benchmark/benchmark.h>

namespace BenchErrors {

class ErrorCounter final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32, const QVariant &error) override
    {
        // What failed, for the one running the benchmark.
        qWarning() << "reported:" << error;
        ++count;
        return true;
    }
    int count = 0;
};

// Marks the benchmark failed when an error was reported since the last check.
inline void CheckNoErrors(benchmark::State &state, ErrorCounter &errors)
{
    if (errors.count > 0)
        state.SkipWithError("the screen reported an error");
    errors.count = 0;
}

} // namespace BenchErrors
