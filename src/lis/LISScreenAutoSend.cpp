#include "lis/LISScreenAutoSend.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/InstrumentSystem.h"
#include "components/LISLink.h"
#include "components/LISOutbox.h"

namespace {

constexpr qint32 PatientType = 1;
constexpr qint32 ControlType = 2;

} // namespace

void LISScreenAutoSend::Init()
{
    const auto wrapper = New<ConfigDAWrapper>();
    wrapper->Open(ConfigRecordsetNumber);
    const auto settings = New<ConfigLISSettings>();
    settings->Attach(wrapper->Recordsets());
    m_types.clear();
    if (settings->AutoSendPatients())
        m_types.append(PatientType);
    if (settings->AutoSendControls())
        m_types.append(ControlType);
    settings->Close();
    m_since = QDateTime::currentDateTimeUtc();
}

void LISScreenAutoSend::SetActive(bool bActive)
{
    const bool bResumed = bActive && !m_active;
    m_active = bActive;
    if (bResumed)
        SendWaiting();
}

bool LISScreenAutoSend::OnPublisherEvent(qint32 lEventID, const QVariant &)
{
    if (lEventID != ResultDataEvent::NewResult || !m_active)
        return true;
    return SendWaiting();
}

bool LISScreenAutoSend::SendWaiting()
{
    if (m_types.isEmpty())
        return true;
    try {
        const QList<qint32> keys = New<LISOutbox>()->EnqueueNew(m_since, m_types);
        if (!keys.isEmpty())
            New<LISLinkFactory>()->GetLink()->SendResults(keys);
    } catch (const ComError &error) {
        emit ErrorEvent(error.number(), error.source() + QStringLiteral(" | LISScreenAutoSend"),
                        error.description());
        return false;
    }
    return true;
}
