#pragma once

#include "support/LinePeer.h"
#include "support/StoreFixture.h"

#include "components/EventChannel.h"
#include "platform/lis/LISLinkClass.h"

#include <QVariant>

// What the link published on the LIS data channel.
class RecordingChannel final : public EventChannel
{
public:
    qint32 Number() const override { return 5; }
    qint32 Subscribe(qint32, ISubscriber *) override { return 1; }
    bool Unsubscribe(qint32, qint32) override { return true; }
    bool Publish(qint32 lEventID, const QVariant &vData) override
    {
        events.append({lEventID, vData});
        return true;
    }
    QList<QVariant> Of(qint32 lEventID) const;
    // The link's notices, each as "number: what happened" (the number in hex).
    QStringList Notices() const;

    QList<std::pair<qint32, QVariant>> events;
};

// A store with results to send, the LIS settings pointing at a pseudo-terminal and a host on
// its far end; the link runs with short timers so that the faults play out quickly.
class LinkFixture : public StoreFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    void SetLISSettings(qint32 baudRate, const QString &password = QStringLiteral("s3cret"));
    // Stores a patient sample per accession with one result of each test; the result keys.
    QList<qint32> StoreResults(const QStringList &accessions, const QStringList &tests);
    // Starts a link on the device with the given timers; fails the test when it does not open.
    void StartLink(AstmTimings timings = ShortTimings());
    static AstmTimings ShortTimings() { return {1500, 3000, 300, 1000}; }

    // Result keys with their sent count and queue mark as stored.
    QList<std::tuple<qint32, qint32, qint32>> SentState(const QList<qint32> &resultIDs) const;
    // The results the host received in R records, in order: (accession, test, value).
    static QList<QStringList> ReceivedResults(const QJsonArray &messages);
    qint32 CountOrders(const QString &accession) const;

    QString m_device;
    std::unique_ptr<LinePeer> m_peer;
    std::shared_ptr<RecordingChannel> m_channel = std::make_shared<RecordingChannel>();
    std::unique_ptr<LISLinkClass> m_link;
};
