#pragma once

#include "components/EventChannel.h"

#include <QObject>

// What the LIS link reports on the LIS data channel about the exchange, turned into the
// screen's events: the receiving from the host starting and ending, results acknowledged, and
// the link's notices (a port that does not open, a transfer ended, a refusal) for the log.
class LISScreenASTMEvents final : public QObject, public ISubscriber
{
    Q_OBJECT

public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

signals:
    // LISEvent::ResultsSent, ReceiveStarted or ReceiveEnded.
    void DataReceive(qint32 lEventID);
    // A notice of the link, with its number, source and what happened.
    void ErrorEvent(qint32 lErrNo, const QString &sErrSrc, const QString &sAddlString);
};
