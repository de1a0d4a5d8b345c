#include "platform/lis/AstmFrame.h"

namespace AstmFrame {

bool IsRestricted(char c)
{
    switch (c) {
    case 0x01: // SOH
    case STX:
    case ETX:
    case EOT:
    case ENQ:
    case ACK:
    case LF:
    case 0x10: // DLE
    case 0x11: // DC1
    case 0x12: // DC2
    case 0x13: // DC3
    case 0x14: // DC4
    case NAK:
    case 0x16: // SYN
    case ETB:
        return true;
    default:
        return false;
    }
}

QByteArray Checksum(QByteArrayView body)
{
    unsigned sum = 0;
    for (const char c : body)
        sum += static_cast<unsigned char>(c);
    return QByteArray::number(sum % 256, 16).toUpper().rightJustified(2, '0');
}

QByteArray Build(int nNumber, QByteArrayView text, bool bLast)
{
    QByteArray body;
    body.reserve(text.size() + 3);
    body.append(static_cast<char>('0' + nNumber % 8));
    body.append(text);
    body.append(bLast ? ETX : ETB);
    QByteArray frame;
    frame.reserve(body.size() + 5);
    frame.append(STX).append(body).append(Checksum(body)).append(CR).append(LF);
    return frame;
}

QList<QByteArray> Split(const QList<QByteArray> &records, int nFirstNumber)
{
    QList<QByteArray> frames;
    int number = nFirstNumber;
    for (const QByteArray &record : records) {
        const QByteArray text = record + CR;
        for (qsizetype from = 0; from < text.size(); from += MaxText) {
            const bool last = from + MaxText >= text.size();
            frames.append(Build(
                number,
                QByteArrayView(text).sliced(from, qMin<qsizetype>(MaxText, text.size() - from)),
                last));
            number = (number + 1) % 8;
        }
    }
    return frames;
}

std::variant<Parsed, QString> Parse(QByteArrayView frame)
{
    if (frame.size() > MaxFrame)
        return QStringLiteral("frame of %1 characters, more than %2")
            .arg(frame.size())
            .arg(MaxFrame);
    if (frame.size() < 7 || frame.front() != STX || !frame.endsWith(QByteArrayView("\r\n")))
        return QStringLiteral("not a frame (STX ... CR LF)");
    const QByteArrayView body = frame.sliced(1, frame.size() - 5);
    const char end = body.back();
    if (end != ETX && end != ETB)
        return QStringLiteral("no ETX or ETB before the checksum");
    const char digit = body.front();
    if (digit < '0' || digit > '7')
        return QStringLiteral("frame number is not 0 to 7");
    const QByteArrayView received = frame.sliced(frame.size() - 4, 2);
    if (received != Checksum(body))
        return QStringLiteral("checksum %1, expected %2")
            .arg(QString::fromLatin1(received.toByteArray()), QString::fromLatin1(Checksum(body)));
    const QByteArrayView text = body.sliced(1, body.size() - 2);
    for (const char c : text)
        if (IsRestricted(c))
            return QStringLiteral("control character %1 inside the frame").arg(int(c));
    return Parsed{digit - '0', text.toByteArray(), end == ETX};
}

} // namespace AstmFrame
