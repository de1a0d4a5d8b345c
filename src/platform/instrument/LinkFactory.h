#pragma once

#include "components/InstrumentLink.h"
#include "platform/instrument/LinkConnection.h"

// One link per factory: the controller and the file transfer it gives share one connection.
class LinkFactory final : public InstrumentLinkFactory
{
public:
    std::shared_ptr<InstrumentController> GetController() override;
    std::shared_ptr<FileTransfer> GetFileTransfer() override;

private:
    std::shared_ptr<LinkConnection> m_link = std::make_shared<LinkConnection>();
    std::shared_ptr<InstrumentController> m_controller;
    std::shared_ptr<FileTransfer> m_fileTransfer;
};
