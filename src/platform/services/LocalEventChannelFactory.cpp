/*
 * Keeps one weak reference per channel number under a process-wide mutex, so a channel lives only
 * as long as some caller holds it.
 */
#include "platform/services/LocalEventChannelFactory.h"

#include <QHash>
#include <QMutex>

#include "platform/services/LocalEventChannel.h"

std::shared_ptr<EventChannel> LocalEventChannelFactory::GetChannel(qint32 lChannel, bool bCreate,
                                                                   qint32 /*lTimeoutSeconds*/)
{
    static QMutex mutex;
    static QHash<qint32, std::weak_ptr<LocalEventChannel>> channels;
    QMutexLocker lock(&mutex);
    // operator[] inserts an empty slot for an unknown number, even when bCreate is false.
    std::weak_ptr<LocalEventChannel> &slot = channels[lChannel];
    std::shared_ptr<LocalEventChannel> channel = slot.lock();
    if (!channel && bCreate) {
        channel = std::make_shared<LocalEventChannel>(lChannel);
        slot = channel;
    }
    return channel;
}
