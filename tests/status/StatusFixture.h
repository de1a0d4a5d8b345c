#pragma once

#include "FakeInstrumentSystem.h"
#include "components/EventChannel.h"
#include "support/StoreFixture.h"

#include <QList>
#include <QString>
#include <memory>

// An error that reached ReportError while the test ran.
struct ReportedError
{
    qint32 number;
    QString source;
    QString addition;
};

class ErrorCollector final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
    QList<ReportedError> errors;
};

// A fresh database with the real services (string table, formatter, settings, session), the
// session's formatter and error channel, and an instrument set by the test in place of the
// session's system object. A test fails when an error was reported that it did not take with
// TakeErrors().
class StatusFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void SetMode(qint32 nMode);
    QList<ReportedError> TakeErrors();

    std::shared_ptr<FakeInstrumentSystem> m_system;

private:
    ErrorCollector m_errors;
    std::shared_ptr<EventChannel> m_errorChannel;
    qint32 m_lErrorCookie = 0;
};
