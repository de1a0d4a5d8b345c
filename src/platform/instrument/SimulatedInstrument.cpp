#include "platform/instrument/SimulatedInstrument.h"

#include <QByteArray>

#include "platform/instrument/InstrumentMessage.h"

namespace {

const QString Ack = QStringLiteral("ACK");
const QString Nak = QStringLiteral("NAK");

} // namespace

QString SimulatedInstrument::Answer(const QString &sLine, quint8 nEndOfFile)
{
    const QString keyword = InstrumentMessage::KeywordOf(sLine);
    const QString arguments = sLine.trimmed().mid(keyword.size()).trimmed();
    if (keyword == QLatin1String("READY?"))
        return QStringLiteral("READY");
    if (keyword == QLatin1String("MODE")) {
        bool ok = false;
        arguments.toInt(&ok);
        return ok ? Ack : Nak;
    }
    if (keyword == QLatin1String("CMD"))
        return arguments.isEmpty() ? Nak : Ack;
    if (keyword == QLatin1String("FILE"))
        return StartFile(arguments);
    if (keyword == QLatin1String("DATA"))
        return TakeData(arguments);
    if (sLine == QString(QChar(nEndOfFile)))
        return EndFile();
    return Nak;
}

QString SimulatedInstrument::StartFile(const QString &sArguments)
{
    const QString sizeText = InstrumentMessage::KeywordOf(sArguments);
    const QString name = sArguments.mid(sizeText.size()).trimmed();
    bool ok = false;
    const qint64 size = sizeText.toLongLong(&ok);
    m_download.reset();
    if (!ok || size < 0 || name.isEmpty())
        return Nak;
    m_download = Download{size, 0};
    return Ack;
}

QString SimulatedInstrument::TakeData(const QString &sArguments)
{
    if (!m_download)
        return Nak;
    const QByteArray::FromBase64Result block = QByteArray::fromBase64Encoding(
        sArguments.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!block || m_download->received + block.decoded.size() > m_download->expected) {
        m_download.reset();
        return Nak;
    }
    m_download->received += block.decoded.size();
    return Ack;
}

QString SimulatedInstrument::EndFile()
{
    const bool whole = m_download && m_download->received == m_download->expected;
    m_download.reset();
    return whole ? Ack : Nak;
}
