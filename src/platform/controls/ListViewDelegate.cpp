/*
 * Reads each cell's text, colour, alignment and first-column picture from the ListView's model on
 * demand, by row and column. initStyleOption and sizeHint start from the base delegate's result
 * and then adjust it. paint either hands the whole cell to the base delegate, widened by
 * spreadRect over empty neighbours, or splits it into an icon strip and a text area. isRow guards
 * every model lookup, so indices of another model, or past the last row, fall back to base
 * behaviour.
 */
#include "platform/controls/ListViewDelegate.h"

#include "platform/controls/ListGrid.h"
#include "platform/controls/ListModel.h"
#include "platform/controls/ListView.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>

#include <limits>

namespace {

// Size in device-independent pixels: a 64×64 pixmap with a device pixel ratio of 2 counts as
// 32×32, so layout does not double on high-density screens.
QSize LogicalSize(const QPixmap &pixmap)
{
    return pixmap.deviceIndependentSize().toSize();
}

} // namespace

ListViewDelegate::ListViewDelegate(const ListView &view, QObject *parent)
    : QStyledItemDelegate(parent), m_view(view)
{}

// Rejects invalid indices, indices of any other model, and rows at or past rowCount, so cellText
// and cellColor are only asked for rows the model holds.
bool ListViewDelegate::isRow(const QModelIndex &index) const
{
    return index.isValid() && index.model() == m_view.model() &&
           index.row() < m_view.model()->rowCount();
}

QString ListViewDelegate::textOf(const QModelIndex &index, int column) const
{
    return m_view.model()->cellText(index.row(), column);
}

QPixmap ListViewDelegate::smallIconOf(const QModelIndex &index) const
{
    // Only column 0 of a real row carries a picture; any other cell gets a null pixmap, whose
    // width of 0 leaves sizes unchanged.
    return index.column() == 0 && isRow(index) ? m_view.model()->smallIcon(index.row()) : QPixmap();
}

void ListViewDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The alignment comes from the view per column and overrides what the base set from item data.
    option->displayAlignment = m_view.columnAlignment(index.column());
    if (isRow(index)) {
        // Without a cell colour, the palette's text colour stays as the style gave it.
        if (const std::optional<QColor> color =
                m_view.model()->cellColor(index.row(), index.column()))
            option->palette.setColor(QPalette::Text, *color);
    }
}

QSize ListViewDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The base hint measures the text only, so the picture's width is added: a 16-pixel icon on an
    // 80-pixel hint gives 96.
    size.rwidth() += LogicalSize(smallIconOf(index)).width();
    // An m_rowHeight of 0 keeps the measured height; with small icons it lifts every row to the
    // icon height.
    size.setHeight(qMax(size.height(), m_rowHeight));
    if (!m_view.WordWrap() || !isRow(index))
        return size;
    // The text wraps to the column's current header width, less the style's margins on both sides.
    const int width = m_view.grid()->header()->sectionSize(index.column()) - textMargin();
    if (width <= 0)
        return size;
    // Half of the int maximum is a bound the wrap never reaches, so the returned rect is as tall
    // as all the wrapped lines need.
    const QRect text = option.fontMetrics.boundingRect(
        QRect(0, 0, width, std::numeric_limits<int>::max() / 2),
        int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), textOf(index, index.column()));
    // The wrapped height replaces one font line while keeping the hint's padding: a 20-pixel hint,
    // a 14-pixel font and 42 pixels of wrapped text give 42 + 20 - 14 = 48.
    size.setHeight(
        qMax(size.height(), text.height() + size.height() - option.fontMetrics.height()));
    return size;
}

int ListViewDelegate::textMargin()
{
    // The focus frame margin plus one pixel, doubled for left and right: a margin of 2 gives 6.
    return 2 * (QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
}

void ListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QPixmap icon = smallIconOf(index);
    // Only a cell without a picture may draw its text across empty neighbours.
    if (icon.isNull()) {
        QStyleOptionViewItem spread = option;
        spread.rect = spreadRect(option, index);
        QStyledItemDelegate::paint(painter, spread, index);
        return;
    }
    const QSize iconSize = LogicalSize(icon);
    // The strip sits at the cell's left edge, spans the row's full height, and is as wide as the
    // picture's logical width.
    const QRect iconArea(option.rect.left(), option.rect.top(), iconSize.width(),
                         option.rect.height());

    // The icon's strip takes the row's background and selection like the text beside it.
    QStyleOptionViewItem panel = option;
    // Filling the option from the index gives the strip the same background and state the base
    // delegate uses when it paints the text.
    initStyleOption(&panel, index);
    panel.rect = iconArea;
    const QWidget *widget = option.widget;
    // Drawing with the widget's own style keeps the strip matched to the text part when the view's
    // style differs from the application's.
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

    QStyleOptionViewItem text = option;
    // QRect::right() is left + width - 1, so the text begins on the first pixel after the strip.
    text.rect.setLeft(iconArea.right() + 1);
    QStyledItemDelegate::paint(painter, text, index);

    painter->save();
    // Clipping to the cell keeps a picture taller than the row from painting over the rows beside
    // it.
    painter->setClipRect(option.rect);
    // Centred vertically: a 16-pixel picture in a 22-pixel row is drawn 3 pixels down.
    painter->drawPixmap(iconArea.left(),
                        iconArea.top() + (iconArea.height() - iconSize.height()) / 2, icon);
    painter->restore();
}

QRect ListViewDelegate::spreadRect(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    const bool row = isRow(index);
    const QString text = row ? textOf(index, index.column()) : QString();
    // A column of width 0 is hidden, and its text with it.
    if (!row || m_view.WordWrap() || option.rect.width() == 0 ||
        option.fontMetrics.horizontalAdvance(text) + textMargin() <= option.rect.width())
        return option.rect;
    const QHeaderView *header = m_view.grid()->header();
    QRect rect = option.rect;
    // Widens rect by one neighbouring column when that column's text is empty, and reports whether
    // it did, so each loop stops at the first column that holds text.
    const auto spreadOver = [&](int column) {
        if (!textOf(index, column).isEmpty())
            return false;
        // The column's left edge in viewport coordinates, the same space that option.rect uses.
        const int left = header->sectionViewportPosition(column);
        rect = rect.united(QRect(left, rect.top(), header->sectionSize(column), rect.height()));
        return true;
    };
    const int columns = m_view.model()->columnCount(index.parent());
    // Spreads right, then left: if column 2 overflows, columns 3 and 4 are empty and column 5 has
    // text, the rect covers columns 2 to 4.
    for (int column = index.column() + 1; column < columns && spreadOver(column);)
        ++column;
    // The first column may hold a picture beside its text: nothing is drawn over it.
    for (int column = index.column() - 1; column > 0 && spreadOver(column);)
        --column;
    return rect;
}
