#pragma once

#include "components/SessionEventSpan.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <memory>
#include <optional>

class EventChannel;
class ISubscriber;

// The record `ReportError` publishes as event 0 on channel 1. On the wire (the channel's vData)
// it travels as a QVariantMap with the members "Number" (qint32), "Source" and
// "AdditionalString"; the monitor publishes on channel 2 a QVariantMap with "Number",
// "Message", "DateTime", "AdditionalString" and "SeverityLevel" (1..3 with event 10, 11..13
// with events 11 and 12).
struct ErrorRecord
{
    qint32 Number = 0;
    QString Source;
    QString AdditionalString;

    QVariantMap ToVariant() const;
    // Missing members read as 0 and "": a damaged record is still shown, never fatal.
    static ErrorRecord FromVariant(const QVariantMap &vData);
};

namespace ErrorDisplayEvent {
inline constexpr qint32 Level1 = 10;
inline constexpr qint32 Level2 = 11;
inline constexpr qint32 Level2Fatal = 12;
} // namespace ErrorDisplayEvent

// Looks each reported number up in its table of messages and levels, keeps the session's errors
// and events, and publishes what is to be shown on its output channel.
class ErrorMonitor
{
public:
    virtual ~ErrorMonitor() = default;
    virtual void SetErrorsDBPath(const QString &sPath) = 0;
    virtual void SetLanguageDBPath(const QString &sPath) = 0;
    virtual void SetInputChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    virtual void SetOutputChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    virtual void SetLanguageName(const QString &sLanguage) = 0;
    virtual void SetUserID(const QString &sUserID) = 0;
    // What the core subscribes to event 0 of the input channel (and unsubscribes before the
    // monitor is stopped); the monitor never subscribes itself.
    virtual ISubscriber *Subscriber() = 0;
};

class ErrorMonitorFactory
{
public:
    virtual ~ErrorMonitorFactory() = default;
    // The process-wide monitor; created on first call after a stop.
    virtual std::shared_ptr<ErrorMonitor> GetMonitor() = 0;
    virtual void StopMonitor() = 0;
};

// One error or event of a session as the monitor kept it, for the session event log.
struct SessionEventRecord
{
    // Given by the store, rising in the order the records were kept.
    qint64 ID = 0;
    QDateTime DateTime;
    qint32 Number = 0;
    // AppErrorCode(Number): the code the error screens show.
    qint64 Code = 0;
    QString Message;
    QString Source;
    QString AdditionalString;
    QString UserID;
    // 0 kept only (a session event), 1 the level-1 list, 2 the alarm.
    qint32 Level = 0;
    // 0 at level 0, 1..3 at level 1, 11..13 at level 2.
    qint32 SeverityLevel = 0;
    // An alarm whose close ends the program.
    bool Fatal = false;
};
// Its members move as plain memory, so a long list of records grows without copying each one.
Q_DECLARE_TYPEINFO(SessionEventRecord, Q_RELOCATABLE_TYPE);

// Where the monitor keeps the errors and events of every session, in the program's database.
class SessionEventStore
{
public:
    virtual ~SessionEventStore() = default;
    // Keeps the record (its ID is ignored) and returns the ID it was given.
    virtual qint64 Add(const SessionEventRecord &record) = 0;
    // The same, raising StoreError::Locked at once where another program holds the database.
    virtual qint64 AddWithoutWaiting(const SessionEventRecord &record) = 0;
    // The records kept now from dtFrom to dtTo, both included.
    virtual SessionEventSpan SpanBetween(const QDateTime &dtFrom, const QDateTime &dtTo) = 0;
    // Up to lCount records of the span, oldest first, from position lOffset (from 0).
    virtual QList<SessionEventRecord> EventsIn(const SessionEventSpan &span, qint32 lOffset,
                                               qint32 lCount) = 0;
    // The records with lFirstID <= ID < lBeforeID, oldest first.
    virtual QList<SessionEventRecord> EventsFrom(qint64 lFirstID, qint64 lBeforeID) = 0;
    // The latest record below lBeforeID whose number is one of numbers; nothing when none.
    virtual std::optional<SessionEventRecord> LastOf(const QList<qint32> &numbers,
                                                     qint64 lBeforeID) = 0;
    // Deletes the records kept before dtBefore; returns how many went.
    virtual qint32 DeleteBefore(const QDateTime &dtBefore) = 0;
};
