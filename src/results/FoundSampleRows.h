#pragma once

#include "platform/controls/ListRows.h"

#include <QList>
#include <QString>
#include <initializer_list>
#include <vector>

// The found-results list as it shows its rows: per listed sample its cup, the kind's six texts
// and (hidden) its key, in the order the samples were listed. Handed to the list whole, so a
// search that finds thousands of samples makes no list item of its own per sample.
class FoundSampleRows final : public ListRows
{
public:
    // The columns a row has: the cup, six texts, the key.
    static constexpr int Columns = 8;
    static constexpr int KeyColumn = Columns - 1;

    // The row of a sample: its key, and its texts from the cup on (missing ones read "").
    void append(qint32 lKey, std::initializer_list<QString> texts);

    qint32 Count() const override;
    QString Text(qint32 row, int column) const override;

private:
    std::vector<qint32> m_keys;
    // Each row's texts of the columns before the key, one row after another.
    QList<QString> m_texts;
};
