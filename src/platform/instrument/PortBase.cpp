/*
 * Holds the port settings that both port kinds share, checks each one as it is set, and hands what
 * arrives to the event channel. Received bytes pass through a LineIntake over the data folder's
 * shared journal, which returns finished lines. Each line is then published as a refusal, as a
 * plain line, or as a run line with its journal record handed on while the line is published.
 */
#include "platform/instrument/PortBase.h"

#include <QVariantList>

namespace {

[[noreturn]] void RefuseSetting(const QString &sDescription)
{
    // The setters throw before they assign, so a refused value leaves the previous setting in
    // place.
    throw ComError(InstrumentLinkError::InvalidSetting, QStringLiteral("InstrumentPort"),
                   sDescription);
}

} // namespace

PortBase::PortBase(std::shared_ptr<EventChannel> channel)
    : m_channel(std::move(channel)),
      m_intake(ReceivedJournal::Shared(ReceivedJournal::InDataFolder()))
{}

void PortBase::SetSettingA(qint32 nValue)
{
    if (nValue < 0 || nValue > 2)
        RefuseSetting(QStringLiteral("Flow control is 0, 1 or 2, not %1.").arg(nValue));
    m_settingA = nValue;
}

void PortBase::SetSettingB(qint32 nValue)
{
    if (nValue < 0 || nValue > MaxRetries)
        RefuseSetting(QStringLiteral("Retries are 0 to %1, not %2.").arg(MaxRetries).arg(nValue));
    m_settingB = nValue;
}

void PortBase::SetSettingC(quint8 nValue)
{
    // Only CR and LF are refused; any other byte, including 0, becomes the end-of-file byte (26 by
    // default).
    if (nValue == '\n' || nValue == '\r')
        RefuseSetting(QStringLiteral("A line end cannot mark the end of a file."));
    m_settingC = nValue;
}

void PortBase::SetBaudRate(qint32 lBaud)
{
    if (lBaud <= 0)
        RefuseSetting(QStringLiteral("A baud rate is above 0, not %1.").arg(lBaud));
    m_baudRate = lBaud;
}

void PortBase::PublishLine(const QString &sLine) const
{
    // Without a channel, every Publish call does nothing, so the line is lost without a report.
    if (m_channel)
        m_channel->Publish(PortEvent::LineReceived, sLine);
}

void PortBase::PublishFailure(const QString &sReason) const
{
    if (m_channel)
        m_channel->Publish(PortEvent::Failure, sReason);
}

void PortBase::PublishDropped(const QString &sWhat) const
{
    if (m_channel)
        m_channel->Publish(PortEvent::LineDropped, sWhat);
}

void PortBase::PublishEntriesRunAgain(const QStringList &entries) const
{
    if (m_channel)
        m_channel->Publish(PortEvent::EntriesRunAgain, entries);
}

void PortBase::PublishReceived(const QByteArray &bytes)
{
    for (const LineIntake::Line &line : m_intake.Take(bytes, Description())) {
        // Lines already taken from the bytes but still waiting when the port closes are dropped,
        // not returned to the intake.
        if (!IsOpen())
            return;
        PublishTaken(line);
    }
}

void PortBase::PublishTaken(const LineIntake::Line &line)
{
    if (!line.refusal.isEmpty()) {
        PublishDropped(line.refusal);
        return;
    }
    // A line that is not a run line has no journal record to hand on.
    if (!line.runLine) {
        PublishLine(line.text);
        return;
    }
    // The system object takes the line's record from the journal while it handles the line.
    const ReceivedJournal::HandingOn handing(Journal().get(), line.text, line.record, line.notKept,
                                             line.named);
    // The HandingOn above lives until this function returns, so it spans the whole call to the
    // listener.
    PublishLine(line.text);
}

void PortBase::RaiseNotOpen()
{
    throw ComError(InstrumentLinkError::NoPort, QStringLiteral("InstrumentPort"),
                   QStringLiteral("The instrument port is not open."));
}
