#pragma once

#include "components/ErrorMonitor.h"
#include "platform/store/SqlQuery.h"

#include <memory>

class Database;

// The session errors and events of the SessionEvents table. The insert is prepared once: the
// monitor keeps one of these for the session and adds a row for every report.
class SessionEventStoreClass final : public SessionEventStore
{
public:
    explicit SessionEventStoreClass(std::shared_ptr<Database> database);

    qint64 Add(const SessionEventRecord &record) override;
    qint64 AddWithoutWaiting(const SessionEventRecord &record) override;
    SessionEventSpan SpanBetween(const QDateTime &dtFrom, const QDateTime &dtTo) override;
    QList<SessionEventRecord> EventsIn(const SessionEventSpan &span, qint32 lOffset,
                                       qint32 lCount) override;
    QList<SessionEventRecord> EventsFrom(qint64 lFirstID, qint64 lBeforeID) override;
    std::optional<SessionEventRecord> LastOf(const QList<qint32> &numbers,
                                             qint64 lBeforeID) override;
    qint32 DeleteBefore(const QDateTime &dtBefore) override;

private:
    QList<SessionEventRecord> readAll(SqlQuery &query) const;

    std::shared_ptr<Database> m_database;
    SqlQuery m_insert;
};
