/*
 * Stores the block's UTF-8 texts end to end in one byte array. A text's number indexes m_ends,
 * which holds where each text ends.
 */
#include "components/WorklistListing.h"

void WorklistListingBlock::clear()
{
    entries.clear();
    tests.clear();
    // Emptied, its room kept.
    m_texts.resize(0);
    m_ends.clear();
}

qint32 WorklistListingBlock::addText(QByteArrayView utf8)
{
    if (utf8.isEmpty())
        return NoText;
    m_texts.append(utf8);
    m_ends.push_back(qint32(m_texts.size()));
    return qint32(m_ends.size() - 1);
}

QString WorklistListingBlock::text(qint32 number) const
{
    if (number == NoText)
        return QStringLiteral("");
    // With "ab" then "cde", the ends are 2 and 5, so number 1 starts at 2 and runs 3 bytes.
    const qint32 start = number == 0 ? 0 : m_ends[size_t(number - 1)];
    return QString::fromUtf8(m_texts.constData() + start, m_ends[size_t(number)] - start);
}
