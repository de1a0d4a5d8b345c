#pragma once

#include <QByteArray>
#include <functional>

#include "components/EventLog.h"

// The application event log on Linux: syslog entries of priority LOG_ERR, facility LOG_USER,
// ident "TESSARYN". The writer can be replaced to observe what would be sent.
class SyslogEventLog : public EventLog
{
public:
    using Writer = std::function<void(int priority, const QByteArray &message)>;

    SyslogEventLog();
    explicit SyslogEventLog(Writer writer);

    void WriteError(const QString &sText) override;

private:
    Writer m_writer;
};
