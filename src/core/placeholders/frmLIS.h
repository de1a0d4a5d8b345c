#pragma once

#include "core/placeholders/PlaceholderScreen.h"

#include <memory>

class EventChannel;

// Stands in for the LIS screen: it keeps the channels the session start hands it and the
// link's paused state; the list it will show is reloaded while bRefreshList is set.
class frmLIS final : public PlaceholderScreen
{
public:
    frmLIS() : PlaceholderScreen(QStringLiteral("frmLIS"), 303, 0) {}

    void SetupSubscribers(std::shared_ptr<EventChannel> &objResultDataChannel,
                          std::shared_ptr<EventChannel> &objLISDataChannel)
    {
        m_objResultDataChannel = objResultDataChannel;
        m_objLISDataChannel = objLISDataChannel;
    }
    bool LISActive() const { return m_bLISActive; }
    void setLISActive(bool bLISActive) { m_bLISActive = bLISActive; }

    bool bRefreshList = false;

protected:
    void Form_Activate() override
    {
        bRefreshList = false;
        PlaceholderScreen::Form_Activate();
    }

private:
    std::shared_ptr<EventChannel> m_objResultDataChannel;
    std::shared_ptr<EventChannel> m_objLISDataChannel;
    bool m_bLISActive = true;
};
