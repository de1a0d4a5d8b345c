#include "lis/LISScreenASTMEvents.h"

#include "components/LISLink.h"

bool LISScreenASTMEvents::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    switch (lEventID) {
    case LISEvent::ResultsSent:
    case LISEvent::ReceiveStarted:
    case LISEvent::ReceiveEnded:
        emit DataReceive(lEventID);
        break;
    case LISEvent::Notice:
        emit ErrorEvent(LinkNotice, QStringLiteral("LISLink"), vData.toString());
        break;
    default:
        break;
    }
    return true;
}
