#pragma once

#include "components/EventChannel.h"

#include <QString>

// What a helper program of the kill tests says on its output, a line at a time and flushed at
// once, since it may be killed after any line: "received <sample id>" for a FINISHED line the
// link hands on, "report <number> <addition>" for a report on the error channel, and
// "stored <sample id>" for a sample the system object announces stored.
class RunnerOutput final : public ISubscriber
{
public:
    static void Say(const QString &sLine);

    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override;
};
