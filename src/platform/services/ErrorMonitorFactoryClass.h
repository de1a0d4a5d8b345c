#pragma once

#include "components/ErrorMonitor.h"

// Hands out the process's one error monitor. Every factory shares it; StopMonitor stops it
// and lets it go, so the next GetMonitor makes a fresh one. Used on the UI thread only.
class ErrorMonitorFactoryClass final : public ErrorMonitorFactory
{
public:
    std::shared_ptr<ErrorMonitor> GetMonitor() override;
    void StopMonitor() override;

    // What the process's monitor has not yet kept in the store; nothing without a monitor.
    static QList<SessionEventRecord> NotYetKept();
};
