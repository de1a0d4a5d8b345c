/*
 * Declares the instrument controller that speaks through a LinkConnection shared with the file
 * transfer. The timeouts are in milliseconds and bound READY? and each service command.
 */
#pragma once

#include "components/InstrumentLink.h"
#include "platform/instrument/LinkConnection.h"

class LinkController final : public InstrumentController
{
public:
    explicit LinkController(std::shared_ptr<LinkConnection> link) : m_link(std::move(link)) {}

    void SetPort(std::shared_ptr<InstrumentPort> objPort) override;
    void SetErrorChannel(std::shared_ptr<EventChannel> objChannel) override;
    void SetLinkChannel(std::shared_ptr<EventChannel> objChannel) override;
    bool ReadyForDownload() override;
    bool SendCommand(const QString &sCommand) override;
    void Close() override;

    static constexpr int ReadyTimeoutMs = 3000;
    static constexpr int CommandTimeoutMs = 5000;

private:
    std::shared_ptr<LinkConnection> m_link;
};
