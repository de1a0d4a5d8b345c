/*
 * Runs the wrapper's order matching whenever the result channel reports a sample. When the store
 * fails for a passing cause, the matching is tried again from a one-shot one-second timer. Init
 * sets or clears the wrapper; with none set, events and the timer do nothing. Other failures go
 * out as ErrorEvent, with this class added to the source.
 */
#include "lis/LISScreenOrderMatch.h"

#include "components/ComError.h"
#include "components/InstrumentSystem.h"
#include "components/StoreErrors.h"

namespace {

// How soon a matching the store could not take for a passing cause is tried again.
constexpr int RetryMs = 1000;

} // namespace

LISScreenOrderMatch::LISScreenOrderMatch()
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_wrapper)
            Match();
    });
}

void LISScreenOrderMatch::Init(std::shared_ptr<LISScreenDAWrapper> objWrapper)
{
    m_wrapper = std::move(objWrapper);
}

bool LISScreenOrderMatch::OnPublisherEvent(qint32 lEventID, const QVariant &)
{
    if (lEventID != ResultDataEvent::SampleReported || !m_wrapper)
        return true;
    return Match();
}

bool LISScreenOrderMatch::Match()
{
    try {
        m_wrapper->MatchOrders();
    } catch (const ComError &error) {
        if (StoreError::IsPassing(error.number())) {
            // Starting the timer while it is already running pushes the retry back by a full
            // second.
            m_retry.start();
            return true;
        }
        emit ErrorEvent(error.number(), error.source() + QStringLiteral(" | LISScreenOrderMatch"),
                        error.description());
        return false;
    }
    return true;
}
