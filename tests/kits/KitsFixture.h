#pragma once

#include "components/EventChannel.h"
#include "support/StoreFixture.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class Form;
class frmAdjustmentLog;
class frmMessage;

// The store with the seeded catalogue, the services, the session's string table and formatter,
// and an error channel whose reports the test sees. A test fails when an error was reported
// that it did not expect.
class KitsFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A complete adjustment of the test (seeded kit lot), its levels' replicates as given,
    // measured at `when`; returns its AdjHist_ID.
    qint32 StoreAdjustment(const QString &test, const QDateTime &when, const QList<double> &low,
                           const QList<double> &high);
    // The adjustment log as the toolbar's menu shows it, its clock at `now`; a message over it
    // may take the focus.
    static frmAdjustmentLog &OpenAdjustmentLog(const QDateTime &now);
    // The newest message box on view, or nullptr.
    frmMessage *ShownMessage() const;
    QString ShownMessageText() const;

    struct Reported
    {
        qint32 number;
        QString source;
        QString addition;
    };
    QList<Reported> &reported() { return m_errors.errors; }
    void expectErrors() { m_bErrorsExpected = true; }

private:
    class Collector final : public ISubscriber
    {
    public:
        bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
        QList<Reported> errors;
    };

    Collector m_errors;
    std::shared_ptr<EventChannel> m_channel;
    qint32 m_lCookie = 0;
    bool m_bErrorsExpected = false;
    qint16 m_nextCup = 1;
};
