/*
 * Keeps one ErrorMonitorClass for the whole process in a function-local static. GetMonitor creates
 * it on first use, NotYetKept reads it without creating one, and StopMonitor stops and drops it.
 */
#include "platform/services/ErrorMonitorFactoryClass.h"

#include "platform/services/ErrorMonitorClass.h"

namespace {

std::shared_ptr<ErrorMonitorClass> &ProcessMonitor()
{
    static std::shared_ptr<ErrorMonitorClass> monitor;
    return monitor;
}

} // namespace

std::shared_ptr<ErrorMonitor> ErrorMonitorFactoryClass::GetMonitor()
{
    std::shared_ptr<ErrorMonitorClass> &monitor = ProcessMonitor();
    if (!monitor)
        monitor = std::make_shared<ErrorMonitorClass>();
    return monitor;
}

QList<SessionEventRecord> ErrorMonitorFactoryClass::NotYetKept()
{
    const std::shared_ptr<ErrorMonitorClass> &monitor = ProcessMonitor();
    return monitor ? monitor->NotYetKept() : QList<SessionEventRecord>();
}

void ErrorMonitorFactoryClass::StopMonitor()
{
    std::shared_ptr<ErrorMonitorClass> &monitor = ProcessMonitor();
    if (monitor)
        monitor->Stop();
    // Reset after Stop, so a later GetMonitor builds a fresh monitor while holders of the old
    // pointer keep the stopped one.
    monitor.reset();
}
