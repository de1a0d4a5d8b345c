#include "lis/LISScreenAutoSend.h"

#include "components/ComponentRegistry.h"
#include "components/InstrumentSystem.h"
#include "components/LISLink.h"
#include "components/LISOutbox.h"
#include "components/StoreErrors.h"

#include <QTimer>

namespace {

// How soon results the store could not hand over for a passing cause are tried again.
constexpr int RetryMs = 1000;

} // namespace

LISScreenAutoSend::LISScreenAutoSend()
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(RetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_running && m_active)
            SendWaiting();
    });
}

void LISScreenAutoSend::Init()
{
    m_running = true;
    // The session start decides whether the link starts paused after this, and opens the line:
    // the results a stopped session left due wait for both.
    QTimer::singleShot(0, this, [this] {
        if (m_running && m_active)
            SendWaiting();
    });
}

void LISScreenAutoSend::SetActive(bool bActive)
{
    const bool bResumed = bActive && !m_active;
    m_active = bActive;
    if (bResumed && m_running)
        SendWaiting();
}

bool LISScreenAutoSend::OnPublisherEvent(qint32 lEventID, const QVariant &)
{
    const bool bStored =
        lEventID == ResultDataEvent::NewResult || lEventID == ResultDataEvent::SampleStatusChanged;
    if (!bStored || !m_active || !m_running)
        return true;
    return SendWaiting();
}

bool LISScreenAutoSend::SendWaiting()
{
    try {
        const QList<qint32> keys = New<LISOutbox>()->EnqueueDue();
        if (!keys.isEmpty())
            New<LISLinkFactory>()->GetLink()->SendResults(keys);
    } catch (const ComError &error) {
        if (StoreError::IsPassing(error.number())) {
            m_retry.start();
            return true;
        }
        emit ErrorEvent(error.number(), error.source() + QStringLiteral(" | LISScreenAutoSend"),
                        error.description());
        return false;
    }
    return true;
}
