#pragma once

#include "components/EventChannel.h"

#include <QObject>

// What the LIS link reports on the LIS data channel about the exchange, turned into the
// screen's event: the receiving from the host starting and ending, and results acknowledged.
class LISScreenASTMEvents final : public QObject, public ISubscriber
{
    Q_OBJECT

public:
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

signals:
    // LISEvent::ResultsSent, ReceiveStarted or ReceiveEnded.
    void DataReceive(qint32 lEventID);
};
