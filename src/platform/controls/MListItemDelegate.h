#pragma once

#include <QStyledItemDelegate>

// Draws the lines of an MList2Box. With a horizontal extent every line is as wide as that many
// average characters of the list's font, which is what the list scrolls over; a text longer
// than that is cut at the edge. With a wrap width every line is wrapped to it instead.
class MListItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // 0: every line as wide as its text.
    void setExtentCharacters(qint32 characters) { m_extentCharacters = characters; }
    // In pixels; 0 does not wrap.
    void setWrapWidth(int pixels) { m_wrapWidth = pixels; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    qint32 m_extentCharacters = 0;
    int m_wrapWidth = 0;
};
