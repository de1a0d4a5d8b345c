#pragma once

#include <QString>
#include <QtGlobal>

class ColumnHeaderCollection;

// A column of a list view in report view. A width of 0 hides the column while its texts stay
// readable (a place for keys and kinds).
class ColumnHeader
{
public:
    QString Text() const { return m_text; }
    void setText(const QString &text);
    // Twips.
    double Width() const { return m_width; }
    void setWidth(double twips);
    // lvwColumnLeft, lvwColumnRight or lvwColumnCenter; the first column is always left.
    qint16 Alignment() const { return m_alignment; }
    void setAlignment(qint16 alignment);
    QString Key() const { return m_key; }
    // From 1, in column order.
    qint16 Index() const;
    // The SubItems index that fills this column (0 for the item's own text).
    qint16 SubItemIndex() const { return static_cast<qint16>(Index() - 1); }

private:
    friend class ColumnHeaderCollection;
    ColumnHeader(ColumnHeaderCollection &columns, QString text, double width, qint16 alignment,
                 QString key);

    ColumnHeaderCollection &m_columns;
    QString m_text;
    double m_width;
    qint16 m_alignment;
    QString m_key;
};
