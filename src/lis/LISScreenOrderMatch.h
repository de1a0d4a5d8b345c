#pragma once

#include "components/EventChannel.h"
#include "components/LISScreenData.h"

#include <QObject>
#include <QTimer>
#include <memory>

// Takes the host's orders off the pending list once the instrument stored their results. The
// store answers an order as it stores its result; on every sample the instrument reports anew
// (result-data event 1) this answers the orders the host sent after their results were stored.
// While another program holds the database the matching is tried again a while later, never
// waited for where the screens and the instrument's line are handled.
class LISScreenOrderMatch final : public QObject, public ISubscriber
{
    Q_OBJECT

public:
    LISScreenOrderMatch();
    void Init(std::shared_ptr<LISScreenDAWrapper> objWrapper);
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

signals:
    // A failure of the matching, which stays pending for the next result.
    void ErrorEvent(qint32 lErrNo, const QString &sErrSrc, const QString &sAddlString);

private:
    bool Match();

    std::shared_ptr<LISScreenDAWrapper> m_wrapper;
    QTimer m_retry;
};
