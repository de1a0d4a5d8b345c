#pragma once

#include "components/EventChannel.h"
#include "core/placeholders/PlaceholderScreen.h"

// Stands in for the reagent status screen: it takes its channel 7 subscriptions and accepts every
// event.
class frmReagents final : public PlaceholderScreen, public ISubscriber
{
public:
    frmReagents() : PlaceholderScreen(QStringLiteral("frmReagents"), 611, 2) {}

    ISubscriber *ReturnMe() { return this; }
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override
    {
        Q_UNUSED(lEventID);
        Q_UNUSED(vData);
        return true;
    }
};
