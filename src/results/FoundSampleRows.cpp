#include "results/FoundSampleRows.h"

void FoundSampleRows::append(qint32 lKey, std::initializer_list<QString> texts)
{
    m_keys.push_back(lKey);
    int column = 0;
    for (auto text = texts.begin(); text != texts.end() && column < KeyColumn; ++text, ++column)
        m_texts.append(*text);
    for (; column < KeyColumn; ++column)
        m_texts.append(QString());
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
