/*
 * Sends a file as a FILE line with size and name, then base64 DATA blocks, then the character
 * SettingC; each line waits for ACK or NAK. A NAK on the start or the end gives false, and a
 * refused block is sent again up to SettingB more times. Progress is published as
 * TransferProgress, each percentage once.
 */
#include "platform/instrument/LinkFileTransfer.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString Source = QStringLiteral("FileTransfer");
const QStringList AckOrNak = {QStringLiteral("ACK"), QStringLiteral("NAK")};

} // namespace

bool LinkFileTransfer::SetTransferMode(qint32 nMode)
{
    // Without a port the mode is kept for LinkConnection::SetPort, so true here means only that it
    // was kept.
    if (!m_link->HasPort()) {
        m_link->KeepTransferMode(nMode);
        return true;
    }
    return Acknowledged(QStringLiteral("MODE %1").arg(nMode),
                        QStringLiteral("transfer mode %1").arg(nMode));
}

bool LinkFileTransfer::TransferFile(const QString &sFilePath)
{
    // Raises NoPort before the file is opened.
    m_link->Port(); // without a port nothing is read or sent
    const QString name = QFileInfo(sFilePath).fileName();
    // The name travels on the FILE line, so a line break in it would split that line.
    if (name.contains(QLatin1Char('\n')) || name.contains(QLatin1Char('\r')))
        throw ComError(InstrumentLinkError::FileNotReadable, Source,
                       QStringLiteral("A file name with a line break cannot be sent."));
    QFile file(sFilePath);
    if (!file.open(QIODevice::ReadOnly))
        throw ComError(InstrumentLinkError::FileNotReadable, Source,
                       QStringLiteral("The file \"%1\" cannot be read: %2")
                           .arg(sFilePath, file.errorString()));
    const QByteArray data = file.readAll();
    file.close();

    // Reset so a new transfer publishes 0 even when the last one ended at 0.
    m_lastPercent = -1;
    Progress(0);
    if (!Acknowledged(QStringLiteral("FILE %1 %2").arg(data.size()).arg(name),
                      QStringLiteral("the start of %1").arg(name)))
        return false;
    if (!SendBlocks(data, name))
        return false;
    const QString endOfFile(QChar(m_link->Port().SettingC()));
    if (!Acknowledged(endOfFile, QStringLiteral("the end of %1").arg(name)))
        return false;
    Progress(100);
    return true;
}

bool LinkFileTransfer::SendBlocks(const QByteArray &data, const QString &sName)
{
    // An empty file sends no DATA line: "FILE 0 name", then the end character.
    for (qsizetype offset = 0; offset < data.size(); offset += BlockBytes) {
        const QString line =
            QStringLiteral("DATA ") + QString::fromLatin1(data.mid(offset, BlockBytes).toBase64());
        const QString what = QStringLiteral("a block of %1").arg(sName);
        bool taken = Acknowledged(line, what);
        // SettingB is read from the port on each retry; zero means one attempt per block.
        for (qint32 retry = 0; !taken && retry < m_link->Port().SettingB(); ++retry)
            taken = Acknowledged(line, what);
        if (!taken)
            return false;
        const qsizetype sent = std::min(offset + BlockBytes, data.size());
        // 100 waits for the instrument's word that the file arrived whole.
        Progress(static_cast<qint32>(std::min<qint64>(99, sent * 100 / data.size())));
    }
    return true;
}

bool LinkFileTransfer::Acknowledged(const QString &sLine, const QString &sWhat)
{
    return m_link->RequireAnswer(sLine, AckOrNak, AnswerTimeoutMs, sWhat).trimmed() ==
           QLatin1String("ACK");
}

void LinkFileTransfer::Progress(qint32 nPercent)
{
    if (nPercent == m_lastPercent)
        return;
    m_lastPercent = nPercent;
    m_link->Publish(LinkEvent::TransferProgress, nPercent);
}
