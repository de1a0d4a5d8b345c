/*
 * Owns a list view's columns in order and checks each new one for a valid alignment, width and
 * unique key. It tells the list view after every change, whether the change comes from Add, from
 * Clear or from a column's own setter.
 */
#include "platform/controls/ColumnHeaderCollection.h"

#include "platform/controls/ListView.h"
#include "platform/controls/VbError.h"

ColumnHeader &ColumnHeaderCollection::Add(const QString &text, double width, qint16 alignment,
                                          const QString &key)
{
    if (alignment < lvwColumnLeft || alignment > lvwColumnCenter || width < 0)
        RaiseVbError(VbError::InvalidPropertyValue, QStringLiteral("ColumnHeaders.Add"));
    for (const auto &header : m_headers) {
        // Keys compare without regard to case, so "Name" and "NAME" clash; an empty key never
        // clashes.
        if (!key.isEmpty() && header->Key().compare(key, Qt::CaseInsensitive) == 0)
            RaiseVbError(VbError::KeyNotUnique, key);
    }
    m_headers.push_back(
        std::unique_ptr<ColumnHeader>(new ColumnHeader(*this, text, width, alignment, key)));
    m_view.columnsChanged();
    return *m_headers.back();
}

ColumnHeader &ColumnHeaderCollection::Item(qint16 index)
{
    if (index < 1 || index > Count())
        RaiseVbError(VbError::IndexOutOfBounds, QStringLiteral("ColumnHeaders(%1)").arg(index));
    // Index 1 is the first element, m_headers[0].
    return *m_headers[static_cast<size_t>(index - 1)];
}

ColumnHeader &ColumnHeaderCollection::Item(const QString &key)
{
    for (const auto &header : m_headers) {
        if (!key.isEmpty() && header->Key().compare(key, Qt::CaseInsensitive) == 0)
            return *header;
    }
    RaiseVbError(VbError::ElementNotFound, key);
}

void ColumnHeaderCollection::Clear()
{
    // Destroys every column, so references returned earlier by Add or Item no longer refer to
    // anything.
    m_headers.clear();
    m_view.columnsChanged();
}

qint16 ColumnHeaderCollection::indexOf(const ColumnHeader &header) const
{
    for (size_t i = 0; i < m_headers.size(); ++i) {
        if (m_headers[i].get() == &header)
            return static_cast<qint16>(i + 1);
    }
    // Zero when the header is not in this collection.
    return 0;
}

void ColumnHeaderCollection::columnChanged()
{
    m_view.columnsChanged();
}
