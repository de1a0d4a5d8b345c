#pragma once

#include "components/ReviewData.h"

#include <QStringDecoder>
#include <memory>
#include <vector>

class SqliteRows;

// The samples a sample record object selected, as a list shows them (SampleListing): their keys,
// cups and listed numbers side by side, their listed texts one after another in one block of
// characters, so that thousands of samples cost no text of their own each.
class SampleListingBlock final : public SampleListing
{
public:
    SampleListingBlock(qint32 lTexts, qint32 lNumbers);

    // Adds a sample: its key, its cup, and its texts then its numbers from the row `row` stands
    // on, from column `first`.
    void append(qint32 key, qint16 cup, const SqliteRows &row, int first);

    qint32 Count() const override { return qint32(m_keys.size()); }
    qint32 PrimaryKey(qint32 row) const override { return m_keys[std::size_t(row)]; }
    qint16 SampleCupNum(qint32 row) const override { return m_cups[std::size_t(row)]; }
    QStringView Text(qint32 row, qint32 lField) const override;
    qint32 Number(qint32 row, qint32 lField) const override;

private:
    void appendText(QByteArrayView text);

    qint32 m_lTexts;
    qint32 m_lNumbers;
    std::vector<qint32> m_keys;
    std::vector<qint16> m_cups;
    std::vector<qint32> m_numbers;
    // Where each text begins in m_characters, row after row, and where the last one ends.
    std::vector<quint32> m_starts{0};
    std::unique_ptr<char16_t[]> m_characters;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
    QStringDecoder m_decoder{QStringDecoder::Utf8, QStringDecoder::Flag::Stateless};
};
