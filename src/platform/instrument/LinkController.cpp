/*
 * Forwards port and channel setup and Close to the shared LinkConnection. It turns two requests
 * into yes-or-no results: READY? answered READY, and a service command answered ACK.
 */
#include "platform/instrument/LinkController.h"

void LinkController::SetPort(std::shared_ptr<InstrumentPort> objPort)
{
    m_link->SetPort(std::move(objPort));
}

void LinkController::SetErrorChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_link->SetErrorChannel(std::move(objChannel));
}

void LinkController::SetLinkChannel(std::shared_ptr<EventChannel> objChannel)
{
    m_link->SetLinkChannel(std::move(objChannel));
}

bool LinkController::ReadyForDownload()
{
    const QStringList answers = {"READY", "BUSY"};
    const std::optional<QString> answer =
        m_link->Request(QStringLiteral("READY?"), answers, ReadyTimeoutMs);
    // BUSY and no answer within ReadyTimeoutMs both give false; only a missing port, a busy link
    // or a port failure raises.
    return answer && answer->trimmed() == QLatin1String("READY");
}

bool LinkController::SendCommand(const QString &sCommand)
{
    const QString command = sCommand.trimmed();
    // Checked after trimming, so a trailing newline is accepted but an inner one, which would send
    // two lines, is refused.
    if (command.isEmpty() || command.contains(QLatin1Char('\n')) ||
        command.contains(QLatin1Char('\r')))
        throw ComError(
            InstrumentLinkError::InvalidSetting, QStringLiteral("InstrumentController"),
            QStringLiteral("A service command is one line of text, not \"%1\".").arg(sCommand));
    const QString answer = m_link->RequireAnswer(
        QStringLiteral("CMD ") + command, {QStringLiteral("ACK"), QStringLiteral("NAK")},
        CommandTimeoutMs, QStringLiteral("the command \"%1\"").arg(command));
    // NAK gives false; no answer raises NoAnswer through RequireAnswer.
    return answer.trimmed() == QLatin1String("ACK");
}

void LinkController::Close()
{
    m_link->Close();
}
