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
// vData: an ErrorRecord (one of the link's notices below, the link, what happened) as a
// QVariantMap: a refusal with its reason, a transfer ended, a port failure.
inline constexpr qint32 Notice = 8;
} // namespace LISEvent

namespace LISLinkError {
// The host answered the query with an error.
inline constexpr qint32 QueryRefused = AppErrorNumber(31232);
// A query was asked of a link whose line is not open.
inline constexpr qint32 NotOpen = AppErrorNumber(31233);

// The link's notices, published as event Notice for the session's event log.
// The port of the settings did not open, or they name no valid line.
inline constexpr qint32 PortNotOpened = static_cast<qint32>(0x800480C0u);
// The port failed or went away; it is opened again when it is back.
inline constexpr qint32 LineLost = static_cast<qint32>(0x800480C1u);
inline constexpr qint32 LineBack = static_cast<qint32>(0x800480C2u);
// A transfer of ours ended before its end: no answer, a frame refused six times, the line
// closing. What it carried goes again.
inline constexpr qint32 TransferEnded = static_cast<qint32>(0x800480C3u);
// The host answered our ENQ with NAK.
inline constexpr qint32 HostBusy = static_cast<qint32>(0x800480C4u);
// The host answered our ENQ with its own.
inline constexpr qint32 Contention = static_cast<qint32>(0x800480C5u);
// The host refused a frame of ours, which went again.
inline constexpr qint32 FrameSentAgain = static_cast<qint32>(0x800480C6u);
// A frame of the host was refused (checksum, number, length, a control character in it).
inline constexpr qint32 FrameRefused = static_cast<qint32>(0x800480C7u);
// A message of the host was dropped unfinished, or a record came before any header.
inline constexpr qint32 MessageDropped = static_cast<qint32>(0x800480C8u);
// A record of the host was refused whole; nothing of it was stored.
inline constexpr qint32 RecordRefused = static_cast<qint32>(0x800480C9u);
} // namespace LISLinkError

// Whether the line is open, and when it is not, why: results handed to the link then wait.
struct LISLineState
{
    enum Kind {
        Open,
        // No serial port is set: the station has no LIS line.
        NoPort,
        // The port of the settings did not open when the link started; it is tried again when
        // the link starts next (the next session).
        NotOpened,
        // The port went away; it is opened again as soon as it is back.
        Lost,
    };
    Kind kind = NoPort;
    // The port of the settings; for NotOpened, why it did not open.
    QString port;
    QString failure;
};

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
    virtual LISLineState LineState() const = 0;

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
