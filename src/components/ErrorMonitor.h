#pragma once

#include <QString>
#include <QVariantMap>
#include <QtGlobal>
#include <memory>

class EventChannel;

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
};

class ErrorMonitorFactory
{
public:
    virtual ~ErrorMonitorFactory() = default;
    // The process-wide monitor; created on first call after a stop.
    virtual std::shared_ptr<ErrorMonitor> GetMonitor() = 0;
    virtual void StopMonitor() = 0;
};
