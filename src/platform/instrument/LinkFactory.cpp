/*
 * Creates the controller and the file transfer on first request and returns the same objects
 * afterwards, both built on the factory's one connection.
 */
#include "platform/instrument/LinkFactory.h"

#include "platform/instrument/LinkController.h"
#include "platform/instrument/LinkFileTransfer.h"

std::shared_ptr<InstrumentController> LinkFactory::GetController()
{
    if (!m_controller)
        m_controller = std::make_shared<LinkController>(m_link);
    return m_controller;
}

std::shared_ptr<FileTransfer> LinkFactory::GetFileTransfer()
{
    if (!m_fileTransfer)
        m_fileTransfer = std::make_shared<LinkFileTransfer>(m_link);
    return m_fileTransfer;
}
