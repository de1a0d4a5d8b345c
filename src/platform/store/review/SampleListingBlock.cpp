/*
 * Holds a listing flat. Append pushes each row's key and cup, decodes its text columns into one
 * growing UTF-16 buffer while recording in m_starts where each text ends, and pushes its numbers
 * into one vector. Text and Number find a field at row times the row's field count plus the field,
 * and a text runs from its own start to the next one's.
 */
#include "platform/store/review/SampleListingBlock.h"

#include "platform/store/SqliteRows.h"
#include "platform/store/StoreError.h"

#include <algorithm>
#include <limits>

SampleListingBlock::SampleListingBlock(qint32 lTexts, qint32 lNumbers)
    : m_lTexts(lTexts), m_lNumbers(lNumbers)
{}

void SampleListingBlock::append(qint32 key, qint16 cup, const SqliteRows &row, int first)
{
    m_keys.push_back(key);
    m_cups.push_back(cup);
    for (qint32 lField = 0; lField < m_lTexts; ++lField)
        appendText(row.utf8(first + lField));
    for (qint32 lField = 0; lField < m_lNumbers; ++lField)
        m_numbers.push_back(row.int32(first + m_lTexts + lField));
}

// Stored texts are mostly ASCII, whose UTF-16 is each byte widened; any other is decoded whole.
void SampleListingBlock::appendText(QByteArrayView text)
{
    // UTF-8 takes at least as many bytes as UTF-16 takes characters.
    const std::size_t room = m_size + std::size_t(text.size());
    // Grows at least twofold, so appends cost amortized linear time; e.g. capacity 100, size 90
    // and a 20-byte text give room 110 and capacity 200.
    if (room > m_capacity) {
        const std::size_t capacity = qMax(2 * m_capacity, room);
        auto grown = std::make_unique_for_overwrite<char16_t[]>(capacity);
        std::copy_n(m_characters.get(), m_size, grown.get());
        m_characters = std::move(grown);
        m_capacity = capacity;
    }
    char16_t *out = m_characters.get() + m_size;
    qsizetype ascii = 0;
    // Copies the ASCII prefix; if a byte stops it short, the decoder rewrites the whole text from
    // out.
    while (ascii < text.size() && uchar(text[ascii]) < 0x80) {
        out[ascii] = char16_t(text[ascii]);
        ++ascii;
    }
    m_size += ascii == text.size()
                  ? std::size_t(ascii)
                  : std::size_t(m_decoder.appendToBuffer(reinterpret_cast<QChar *>(out), text) -
                                reinterpret_cast<QChar *>(out));
    // Offsets in m_starts are quint32, so the total must fit one.
    if (m_size > std::numeric_limits<quint32>::max())
        StoreError::Raise(StoreError::Failed,
                          QStringLiteral("The samples listed hold too many characters."));
    m_starts.push_back(quint32(m_size));
}

QStringView SampleListingBlock::Text(qint32 row, qint32 lField) const
{
    // With 3 texts per row, row 2 field 1 is text 7.
    const std::size_t text = std::size_t(row) * std::size_t(m_lTexts) + std::size_t(lField);
    return QStringView(m_characters.get() + m_starts[text],
                       qsizetype(m_starts[text + 1] - m_starts[text]));
}

qint32 SampleListingBlock::Number(qint32 row, qint32 lField) const
{
    return m_numbers[std::size_t(row) * std::size_t(m_lNumbers) + std::size_t(lField)];
}
