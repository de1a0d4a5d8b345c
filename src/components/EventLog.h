#pragma once

#include <QString>

// The system's application log, where errors go while no error channel exists. Tests register
// a fake through the component registry to observe the entries.
class EventLog
{
public:
    virtual ~EventLog() = default;
    // Writes one entry of type error.
    virtual void WriteError(const QString &sText) = 0;
};
