#pragma once

#include "core/placeholders/PlaceholderScreen.h"
#include "lis/LISScreenAutoSend.h"

#include <memory>

class EventChannel;

// Stands in for the LIS screen: it keeps the channels the session start hands it, sends
// results automatically through its auto-send component, and keeps the link's paused state;
// the list it will show is reloaded while bRefreshList is set.
class frmLIS final : public PlaceholderScreen
{
public:
    frmLIS() : PlaceholderScreen(QStringLiteral("frmLIS"), 303, 0) {}
    ~frmLIS() override { ShutdownSubscribers(); }

    void SetupSubscribers(std::shared_ptr<EventChannel> &objResultDataChannel,
                          std::shared_ptr<EventChannel> &objLISDataChannel);
    bool LISActive() const { return m_objLISScreenAutoSend.Active(); }
    void setLISActive(bool bLISActive) { m_objLISScreenAutoSend.SetActive(bLISActive); }

    bool bRefreshList = false;

protected:
    void Form_Activate() override
    {
        bRefreshList = false;
        PlaceholderScreen::Form_Activate();
    }

private:
    void ShutdownSubscribers();

    std::shared_ptr<EventChannel> m_objResultDataChannel;
    std::shared_ptr<EventChannel> m_objLISDataChannel;
    LISScreenAutoSend m_objLISScreenAutoSend;
    qint32 m_lAutoSendCookie = 0;
};
