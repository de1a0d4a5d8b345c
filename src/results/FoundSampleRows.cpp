#include "results/FoundSampleRows.h"

void FoundSampleRows::append(qint32 lKey, const QStringList &texts)
{
    m_keys.push_back(lKey);
    for (int column = 0; column < KeyColumn; ++column)
        m_texts.append(texts.value(column));
}

qint32 FoundSampleRows::Count() const
{
    return qint32(m_keys.size());
}

QString FoundSampleRows::Text(qint32 row, int column) const
{
    if (column == KeyColumn)
        return QString::number(m_keys[size_t(row)]);
    if (column < 0 || column > KeyColumn)
        return {};
    return m_texts.at(qsizetype(row) * KeyColumn + column);
}
