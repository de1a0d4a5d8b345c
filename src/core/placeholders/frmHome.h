#pragma once

#include "components/EventChannel.h"
#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the home screen: it takes its channel 7 subscriptions and accepts every event.
class frmHome final : public PlaceholderScreen, public ISubscriber
{
public:
    frmHome() : PlaceholderScreen(QStringLiteral("frmHome"), 257, 1) {}

    ISubscriber *ReturnMe() { return this; }
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override
    {
        Q_UNUSED(lEventID);
        Q_UNUSED(vData);
        return true;
    }
};
