#include "platform/controls/ListViewDelegate.h"

#include "platform/controls/ListModel.h"
#include "platform/controls/ListView.h"

#include <QApplication>
#include <QPainter>

namespace {

QSize LogicalSize(const QPixmap &pixmap)
{
    return pixmap.deviceIndependentSize().toSize();
}

} // namespace

ListViewDelegate::ListViewDelegate(const ListView &view, QObject *parent)
    : QStyledItemDelegate(parent), m_view(view)
{}

const ListItem *ListViewDelegate::itemOf(const QModelIndex &index) const
{
    return m_view.model()->itemOf(index);
}

QPixmap ListViewDelegate::smallIconOf(const QModelIndex &index) const
{
    const ListItem *item = index.column() == 0 ? itemOf(index) : nullptr;
    return item ? item->m_smallIconPicture : QPixmap();
}

void ListViewDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = m_view.columnAlignment(index.column());
    if (const ListItem *item = itemOf(index)) {
        if (const std::optional<QColor> color = item->shownColorOf(index.column()))
            option->palette.setColor(QPalette::Text, *color);
    }
}

QSize ListViewDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += LogicalSize(smallIconOf(index)).width();
    size.setHeight(qMax(size.height(), m_rowHeight));
    return size;
}

void ListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QPixmap icon = smallIconOf(index);
    if (icon.isNull()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QSize iconSize = LogicalSize(icon);
    const QRect iconArea(option.rect.left(), option.rect.top(), iconSize.width(),
                         option.rect.height());

    // The icon's strip takes the row's background and selection like the text beside it.
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    panel.rect = iconArea;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    QStyleOptionViewItem text = option;
    text.rect.setLeft(iconArea.right() + 1);
    QStyledItemDelegate::paint(painter, text, index);

    painter->save();
    painter->setClipRect(option.rect);
    painter->drawPixmap(iconArea.left(),
                        iconArea.top() + (iconArea.height() - iconSize.height()) / 2, icon);
    painter->restore();
}
