/*
 * Serves the LIS screen's send requests through the session link. Init keeps the wrapper and the
 * settings and attaches its own result reader to the wrapper's recordsets; Send uses that reader
 * to drop results already sent. The paused flag lives in the shared automatic sender, so one
 * switch governs both. A missing wrapper or missing settings raise an object-not-set error.
 */
#include "lis/LISSendCollabClass.h"

#include "components/ComponentRegistry.h"
#include "components/LISLink.h"
#include "lis/LISScreenAutoSend.h"
#include "platform/controls/VbError.h"

void LISSendCollabClass::Init(std::shared_ptr<LISScreenDAWrapper> objWrapper,
                              std::shared_ptr<LISScreenSettings> objSettings)
{
    m_wrapper = std::move(objWrapper);
    m_settings = std::move(objSettings);
    m_result = New<LISScreenResult>();
    // Needs Init's wrapper, so Init must run before Send.
    m_result->Attach(wrapper().Recordsets());
}

LISScreenDAWrapper &LISSendCollabClass::wrapper() const
{
    if (!m_wrapper)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("LISSendCollab wrapper"));
    return *m_wrapper;
}

LISScreenSettings &LISSendCollabClass::settings() const
{
    if (!m_settings)
        RaiseVbError(VbError::ObjectNotSet, QStringLiteral("LISSendCollab settings"));
    return *m_settings;
}

bool LISSendCollabClass::LISActive() const
{
    return m_autoSend.Active();
}

void LISSendCollabClass::SetLISActive(bool bLISActive)
{
    m_autoSend.SetActive(bLISActive);
}

bool LISSendCollabClass::Busy() const
{
    // Busy and LineState ask the link each time and keep no state here.
    return New<LISLinkFactory>()->GetLink()->QueryPending();
}

LISLineState LISSendCollabClass::LineState() const
{
    return New<LISLinkFactory>()->GetLink()->LineState();
}

qint16 LISSendCollabClass::Send(const QList<qint32> &resultIDs)
{
    // A result the list shows as sent goes again only when the operator re-sends it.
    QList<qint32> unsent;
    for (const qint32 id : resultIDs) {
        // m_result reads the record that Find located; IDs that are not found are dropped along
        // with sent ones.
        if (wrapper().Find(id, LISScreenTable::Results) && m_result->SentStatus() == 0)
            unsent.append(id);
    }
    return hand(unsent);
}

qint16 LISSendCollabClass::ReSend(const QList<qint32> &resultIDs)
{
    // ReSend skips the sent check and hands every ID to the link.
    return hand(resultIDs);
}

qint16 LISSendCollabClass::hand(const QList<qint32> &resultIDs)
{
    if (!resultIDs.isEmpty())
        New<LISLinkFactory>()->GetLink()->SendResults(resultIDs);
    // Returns the number handed over, cast to 16 bits; for an empty list the link is not called
    // and the result is 0.
    return static_cast<qint16>(resultIDs.size());
}

qint16 LISSendCollabClass::Clear(const QList<qint32> &resultIDs)
{
    return static_cast<qint16>(wrapper().ClearFromList(resultIDs));
}

bool LISSendCollabClass::HideSent() const
{
    return settings().HideSent();
}

void LISSendCollabClass::SetHideSent(bool bHideSent)
{
    settings().SetHideSent(bHideSent);
    // The changed setting is written back through the wrapper's settings table.
    wrapper().Update(LISScreenTable::Settings);
}
