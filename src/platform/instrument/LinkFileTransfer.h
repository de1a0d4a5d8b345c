#pragma once

#include <QByteArray>

#include "components/InstrumentLink.h"
#include "platform/instrument/LinkConnection.h"

// Sends a file as FILE, DATA blocks and the end-of-file byte, each acknowledged by the
// instrument (resources/simulator/FORMAT.md).
class LinkFileTransfer final : public FileTransfer
{
public:
    explicit LinkFileTransfer(std::shared_ptr<LinkConnection> link) : m_link(std::move(link)) {}

    bool SetTransferMode(qint32 nMode) override;
    bool TransferFile(const QString &sFilePath) override;

    // Raw bytes per DATA line (256 characters once encoded).
    static constexpr qsizetype BlockBytes = 192;
    static constexpr int AnswerTimeoutMs = 5000;

private:
    bool Acknowledged(const QString &sLine, const QString &sWhat);
    bool SendBlocks(const QByteArray &data, const QString &sName);
    void Progress(qint32 nPercent);

    std::shared_ptr<LinkConnection> m_link;
    qint32 m_lastPercent = -1;
};
