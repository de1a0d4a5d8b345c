#pragma once

#include "components/SessionEventLog.h"

class DisplayText;
struct SessionEventRecord;

// The session event log over the events the error monitor keeps in the store: the session
// under way starts at its latest start event.
class SessionEventLogClass final : public SessionEventLog
{
public:
    void SetStringTable(std::shared_ptr<StringTable> objStringTable) override;
    QDateTime SessionStart() override;
    SessionEventSpan CountEvents(const QDateTime &dtFrom, const QDateTime &dtTo) override;
    QList<SessionEventItem> GetEvents(const SessionEventSpan &span, qint32 lFirst,
                                      qint32 lCount) override;

    // One kept record as the log shows it, its date and time in the display formats; the
    // severity is worded by the table when there is one.
    static SessionEventItem ItemOf(const SessionEventRecord &record, const StringTable *table,
                                   const DisplayText &shown);
    static SessionEventItem ItemOf(const SessionEventRecord &record, const QString &sSeverity,
                                   const DisplayText &shown);

private:
    std::shared_ptr<StringTable> m_objStringTable;
};
