#include "lis/LISScreenASTMEvents.h"

#include "components/LISLink.h"

bool LISScreenASTMEvents::OnPublisherEvent(qint32 lEventID, const QVariant &)
{
    if (lEventID == LISEvent::ResultsSent || lEventID == LISEvent::ReceiveStarted ||
        lEventID == LISEvent::ReceiveEnded)
        emit DataReceive(lEventID);
    return true;
}
