/*
 * Holds one list view column's settings; each setter checks its value, stores it and tells the
 * owning collection, which passes the change on to the list view.
 */
#include "platform/controls/ColumnHeader.h"

#include "platform/controls/ColumnHeaderCollection.h"
#include "platform/controls/VbError.h"

ColumnHeader::ColumnHeader(ColumnHeaderCollection &columns, QString text, double width,
                           qint16 alignment, QString key)
    : m_columns(columns), m_text(std::move(text)), m_width(width), m_alignment(alignment),
      m_key(std::move(key))
{}

void ColumnHeader::setText(const QString &text)
{
    m_text = text;
    m_columns.columnChanged();
}

void ColumnHeader::setWidth(double twips)
{
    // A negative width raises the invalid-value error; 0 passes and hides the column.
    if (twips < 0)
        RaiseVbError(VbError::InvalidPropertyValue, QStringLiteral("ColumnHeader.Width"));
    m_width = twips;
    m_columns.columnChanged();
}

void ColumnHeader::setAlignment(qint16 alignment)
{
    if (alignment < lvwColumnLeft || alignment > lvwColumnCenter)
        RaiseVbError(VbError::InvalidPropertyValue, QStringLiteral("ColumnHeader.Alignment"));
    m_alignment = alignment;
    m_columns.columnChanged();
}

qint16 ColumnHeader::Index() const
{
    // The position is not stored: it is looked up on each call by scanning the collection.
    return m_columns.indexOf(*this);
}
