/*
 * Changes only the measured size of each line; drawing stays with the base delegate. When both
 * settings are set, the wrap width wins over the extent.
 */
#include "platform/controls/MListItemDelegate.h"

#include <QFontMetrics>

QSize MListItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    if (m_wrapWidth > 0) {
        QStyleOptionViewItem wrapped = option;
        wrapped.rect.setWidth(m_wrapWidth);
        wrapped.features |= QStyleOptionViewItem::WrapText;
        return QSize(m_wrapWidth, QStyledItemDelegate::sizeHint(wrapped, index).height());
    }
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_extentCharacters > 0)
        size.setWidth(m_extentCharacters * option.fontMetrics.averageCharWidth());
    return size;
}
