#pragma once

#include "components/ComError.h"
#include "components/EventChannel.h"

#include <QObject>

// What the LIS link reports on the LIS data channel, turned into the screen's events: the
// receiving from the host starting and ending, results acknowledged, and the link's notices.
class LISScreenASTMEvents final : public QObject, public ISubscriber
{
    Q_OBJECT

public:
    // The number the link's notices (a refusal, a termination, a port failure) are logged under.
    static constexpr qint32 LinkNotice = AppErrorNumber(31235);

    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

signals:
    void ErrorEvent(qint32 lErrNo, const QString &sErrSrc, const QString &sAddlString);
    // LISEvent::ReceiveStarted, ReceiveEnded or ResultsSent.
    void DataReceive(qint32 lEventID);
};
