/*
 * Connects the LIS screen to the session's channels. Setup first undoes any earlier setup, keeps
 * both channels, starts the auto-send component as active, publishes getters and setters for its
 * active state through LISActivity, and subscribes it to new results. Shutdown reverses these
 * steps.
 */
#include "core/placeholders/frmLIS.h"

#include "components/EventChannel.h"
#include "components/InstrumentSystem.h"
#include "session/ErrorReporting.h"
#include "session/LISActivity.h"

void frmLIS::SetupSubscribers(std::shared_ptr<EventChannel> &objResultDataChannel,
                              std::shared_ptr<EventChannel> &objLISDataChannel)
{
    ShutdownSubscribers();
    m_objResultDataChannel = objResultDataChannel;
    m_objLISDataChannel = objLISDataChannel;
    try {
        m_objLISScreenAutoSend.Init();
        m_objLISScreenAutoSend.SetActive(true);
        LISActivity::Provide({[this] { return m_objLISScreenAutoSend.Active(); },
                              [this](bool bActive) {
                                  m_objLISScreenAutoSend.SetActive(bActive);
                              }});
        // Without a result channel the component stays active but unsubscribed, and the cookie
        // stays 0.
        if (m_objResultDataChannel)
            m_lAutoSendCookie = m_objResultDataChannel->Subscribe(ResultDataEvent::NewResult,
                                                                  &m_objLISScreenAutoSend);
    } catch (const ComError &error) {
        ReportError(error.number(), error.source() + QStringLiteral(" | frmLIS::SetupSubscribers"),
                    QString());
    }
}

void frmLIS::ShutdownSubscribers()
{
    // A cookie of 0 means there is no subscription to remove.
    if (m_objResultDataChannel && m_lAutoSendCookie != 0)
        m_objResultDataChannel->Unsubscribe(ResultDataEvent::NewResult, m_lAutoSendCookie);
    m_lAutoSendCookie = 0;
    LISActivity::Provide({});
    m_objLISScreenAutoSend.Terminate();
}
