#include "platform/controls/MListItemDelegate.h"

#include <QFontMetrics>

QSize MListItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (m_extentCharacters > 0)
        size.setWidth(m_extentCharacters * option.fontMetrics.averageCharWidth());
    return size;
}
