#pragma once

#include "components/EventChannel.h"

// Moves the progress screen's bar from the file transfer's percent events during one transfer.
class ProgressMonitorSub final : public ISubscriber
{
public:
    // False when vData is not a number.
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
};
