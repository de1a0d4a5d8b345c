#pragma once

#include "components/ComError.h"

#include <QList>
#include <QString>
#include <memory>

class EventChannel;

// Events the link publishes on the LIS data channel (channel 5).
namespace LISEvent {
// vData: the keys of the results the host acknowledged (QList<qint32> as QVariantList).
inline constexpr qint32 ResultsSent = 1;
inline constexpr qint32 ReceiveStarted = 2;
inline constexpr qint32 ReceiveEnded = 3;
// The answers to the host query; vData: the accession asked for. The host's orders are
// stored as pending orders of the accession before HostOrder goes out.
inline constexpr qint32 HostOrder = 5;
inline constexpr qint32 NoOrder = 6;
// vData: an ErrorRecord (QueryRefused, the link, the accession) as a QVariantMap.
inline constexpr qint32 QueryError = 7;
// vData: a text: a refusal with its reason, a termination, a port failure.
inline constexpr qint32 Notice = 8;
} // namespace LISEvent

namespace LISLinkError {
// The host answered the query with an error.
inline constexpr qint32 QueryRefused = AppErrorNumber(31232);
// A query was asked of a link whose line is not open.
inline constexpr qint32 NotOpen = AppErrorNumber(31233);
} // namespace LISLinkError

// The link to the laboratory's information system on the serial line of the LIS settings. The
// LIS data channel is registered with it for the session; everything it learns goes out there.
class LISLink
{
public:
    virtual ~LISLink() = default;
    virtual void RegisterChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    virtual void UnregisterChannel() = 0;

    // Opens the line the LIS settings name and sends what the store still holds queued; gives
    // the reason when the line cannot be used ("" when it is open).
    virtual QString Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsOpen() const = 0;

    // Queues the stored results for the host; each counts as sent once the host has
    // acknowledged the last frame of its message, and stays queued across restarts till then.
    virtual void SendResults(const QList<qint32> &resultIDs) = 0;

    // Asks the host for the orders of an accession; the answer comes as event HostOrder,
    // NoOrder or QueryError. One query at a time; a late answer to a cancelled query is
    // dropped. Raises LISLinkError::NotOpen when the line is not open.
    virtual void SendHostQuery(const QString &sAccession) = 0;
    virtual bool QueryPending() const = 0;
    virtual void CancelHostQuery() = 0;
};

class LISLinkFactory
{
public:
    virtual ~LISLinkFactory() = default;
    virtual std::shared_ptr<LISLink> GetLink() = 0;
};
