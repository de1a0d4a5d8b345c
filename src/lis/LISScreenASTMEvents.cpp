/*
 * Turns LIS channel events into signals: three exchange events pass on as DataReceive, and a
 * notice is unpacked from its map into ErrorEvent. Every event returns true.
 */
#include "lis/LISScreenASTMEvents.h"

#include "components/ErrorMonitor.h"
#include "components/LISLink.h"

bool LISScreenASTMEvents::OnPublisherEvent(qint32 lEventID, const QVariant &vData)
{
    if (lEventID == LISEvent::ResultsSent || lEventID == LISEvent::ReceiveStarted ||
        lEventID == LISEvent::ReceiveEnded)
        emit DataReceive(lEventID);
    else if (lEventID == LISEvent::Notice) {
        const ErrorRecord notice = ErrorRecord::FromVariant(vData.toMap());
        emit ErrorEvent(notice.Number, notice.Source, notice.AdditionalString);
    }
    return true;
}
