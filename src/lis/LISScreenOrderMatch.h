#pragma once

#include "components/EventChannel.h"
#include "components/LISScreenData.h"

#include <QObject>
#include <memory>

// Takes the host's orders off the pending list once the instrument stored their results: on
// every new result the orders its accession and test answer get that result.
class LISScreenOrderMatch final : public QObject, public ISubscriber
{
    Q_OBJECT

public:
    void Init(std::shared_ptr<LISScreenDAWrapper> objWrapper);
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;

signals:
    // A failure of the matching, which stays pending for the next result.
    void ErrorEvent(qint32 lErrNo, const QString &sErrSrc, const QString &sAddlString);

private:
    std::shared_ptr<LISScreenDAWrapper> m_wrapper;
};
