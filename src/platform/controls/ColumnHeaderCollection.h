#pragma once

#include "platform/controls/ColumnHeader.h"
#include "platform/controls/VbConstants.h"

#include <memory>
#include <vector>

class ListView;

// The columns of a list view, from 1.
class ColumnHeaderCollection
{
public:
    // A key used before raises error 35602.
    ColumnHeader &Add(const QString &text = QString(), double width = 1440,
                      qint16 alignment = lvwColumnLeft, const QString &key = QString());
    // Errors 35600 and 35601 for a column the list view does not have.
    ColumnHeader &Item(qint16 index);
    ColumnHeader &Item(const QString &key);
    qint16 Count() const { return static_cast<qint16>(m_headers.size()); }
    // Removes every column; the rows keep their own text.
    void Clear();

private:
    friend class ColumnHeader;
    friend class ListView;
    explicit ColumnHeaderCollection(ListView &view) : m_view(view) {}

    qint16 indexOf(const ColumnHeader &header) const;
    void columnChanged();

    ListView &m_view;
    std::vector<std::unique_ptr<ColumnHeader>> m_headers;
};
