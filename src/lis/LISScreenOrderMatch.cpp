#include "lis/LISScreenOrderMatch.h"

#include "components/ComError.h"
#include "components/InstrumentSystem.h"

void LISScreenOrderMatch::Init(std::shared_ptr<LISScreenDAWrapper> objWrapper)
{
    m_wrapper = std::move(objWrapper);
}

bool LISScreenOrderMatch::OnPublisherEvent(qint32 lEventID, const QVariant &)
{
    if (lEventID != ResultDataEvent::SampleReported || !m_wrapper)
        return true;
    try {
        m_wrapper->MatchOrders();
    } catch (const ComError &error) {
        emit ErrorEvent(error.number(), error.source() + QStringLiteral(" | LISScreenOrderMatch"),
                        error.description());
        return false;
    }
    return true;
}
