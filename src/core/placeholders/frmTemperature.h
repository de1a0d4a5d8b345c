#pragma once

#include "components/EventChannel.h"
#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the temperature screen: it takes its channel 7 subscriptions and accepts every
// event.
class frmTemperature final : public PlaceholderScreen, public ISubscriber
{
public:
    frmTemperature() : PlaceholderScreen(QStringLiteral("frmTemperature"), 613, 46) {}

    ISubscriber *ReturnMe() { return this; }
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override
    {
        Q_UNUSED(lEventID);
        Q_UNUSED(vData);
        return true;
    }
};
