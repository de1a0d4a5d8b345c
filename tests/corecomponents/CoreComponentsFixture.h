#pragma once

#include "components/ErrorMonitor.h"
#include "components/EventChannel.h"
#include "components/EventLog.h"
#include "support/RecordingReportManager.h"
#include "support/StoreFixture.h"

#include <QStringList>
#include <limits>
#include <memory>

// Lets GoogleTest print texts readably in failure messages.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

// Keeps the event log's entries instead of sending them to syslog.
class FakeEventLog : public EventLog
{
public:
    void WriteError(const QString &sText) override { entries.append(sText); }
    QStringList entries;
};

// Hears one channel's events.
class ChannelRecorder : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override
    {
        events.append({lEventID, vData.toMap()});
        return true;
    }

    QList<std::pair<qint32, QVariantMap>> events;
};

// A fresh database with the real store, services and core components, an event log and a
// report manager of the test's own, and the error monitor stopped after every test.
class CoreComponentsFixture : public StoreFixture
{
protected:
    static constexpr qint64 AfterEveryID = std::numeric_limits<qint64>::max();

    void SetUp() override;
    void TearDown() override;

    // Every session event record kept so far, oldest first.
    QList<SessionEventRecord> keptRecords() const;
    // Keeps a record as the monitor would, for the tests of what reads them.
    qint64 keep(qint32 number, qint32 level, const QDateTime &when = QDateTime::currentDateTime());

    std::shared_ptr<FakeEventLog> m_eventLog = std::make_shared<FakeEventLog>();
    std::shared_ptr<RecordingReportManager> m_reports = std::make_shared<RecordingReportManager>();
};
