#include "platform/services/SyslogEventLog.h"

#include <mutex>
#include <syslog.h>

namespace {

void writeToSyslog(int priority, const QByteArray &message)
{
    static std::once_flag opened;
    std::call_once(opened, [] { openlog("TESSARYN", LOG_PID, LOG_USER); });
    // The text goes in as an argument, never as the format.
    syslog(priority, "%s", message.constData());
}

} // namespace

SyslogEventLog::SyslogEventLog() : m_writer(writeToSyslog) {}

SyslogEventLog::SyslogEventLog(Writer writer) : m_writer(std::move(writer)) {}

void SyslogEventLog::WriteError(const QString &sText)
{
    m_writer(LOG_USER | LOG_ERR, sText.toUtf8());
}
