#include "platform/instrument/InstrumentLineReader.h"

#include "platform/instrument/MessageQuote.h"

namespace {

// The report names the line by what its start says.
InstrumentLineReader::Line OverLong(QByteArrayView start, const QString &sSource)
{
    const QString shown =
        QString::fromUtf8(start.first(qMin<qsizetype>(start.size(), MessageQuote::ShownLine)));
    return {QString(), MessageQuote::Refusal(
                           shown, QStringLiteral("A line of more than %1 bytes was dropped (%2).")
                                      .arg(InstrumentLineReader::MaxLineBytes)
                                      .arg(sSource))};
}

InstrumentLineReader::Line Read(const QByteArray &bytes)
{
    InstrumentLineReader::Line line = InstrumentLineReader::Decode(bytes);
    if (!line.refusal.isEmpty())
        line.refusal = MessageQuote::Refusal(line.text, line.refusal);
    return line;
}

} // namespace

QList<InstrumentLineReader::Line> InstrumentLineReader::Take(const QByteArray &bytes,
                                                             const QString &sSource, quint64 nBatch)
{
    if (m_partial.isEmpty())
        m_partialBatch = nBatch;
    // The bytes before this are one line begun, which only the first line ended here can end.
    const qsizetype carried = m_partial.size();
    m_partial += bytes;
    // The rest of a line already dropped goes up to its line end, so it is neither taken for a
    // message nor reported again.
    if (m_droppingLine) {
        const qsizetype end = m_partial.indexOf('\n');
        m_partial.remove(0, end < 0 ? m_partial.size() : end + 1);
        m_droppingLine = end < 0;
    }
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype end = m_partial.indexOf('\n'); end >= 0;
         start = end + 1, end = m_partial.indexOf('\n', start)) {
        qsizetype length = end - start;
        if (length > 0 && m_partial[end - 1] == '\r')
            --length;
        if (length > MaxLineBytes)
            lines.append(OverLong(QByteArrayView(m_partial).sliced(start), sSource));
        else if (length > 0)
            lines.append(Read(m_partial.mid(start, length)));
        if (length > 0)
            lines.last().batch = start < carried ? m_partialBatch : nBatch;
    }
    m_partial.remove(0, start);
    if (start > 0)
        m_partialBatch = nBatch;
    if (m_partial.size() > MaxLineBytes) {
        lines.append(OverLong(m_partial, sSource));
        lines.last().batch = m_partialBatch;
        m_partial.clear();
        m_droppingLine = true;
    }
    return lines;
}

InstrumentLineReader::Line InstrumentLineReader::Decode(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    // Decoding replaces whatever is not UTF-8 (a stray byte, an overlong or a surrogate
    // form), so a line that is not UTF-8 does not come back to its own bytes.
    const QByteArray again = text.toUtf8();
    if (again == bytes)
        return {text, QString()};
    qsizetype first = 0;
    while (first < bytes.size() && first < again.size() && bytes[first] == again[first])
        ++first;
    return {text, QStringLiteral("Byte %1 (0x%2) is not UTF-8 text.")
                      .arg(first + 1)
                      .arg(static_cast<quint8>(bytes[first]), 2, 16, QLatin1Char('0'))};
}

void InstrumentLineReader::Clear()
{
    m_partial.clear();
    m_droppingLine = false;
}
