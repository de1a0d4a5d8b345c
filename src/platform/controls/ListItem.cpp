#include "platform/controls/ListItem.h"

#include "platform/controls/ListTree.h"
#include "platform/controls/ListView.h"
#include "platform/controls/VbError.h"

#include <QScopedValueRollback>

ListItem::ListItem(ListView &view, QTreeWidgetItem *row, QString key)
    : m_view(view), m_row(row), m_key(std::move(key))
{}

QString ListItem::Text() const
{
    return m_row->text(0);
}

void ListItem::setText(const QString &text)
{
    m_row->setText(0, text);
    m_view.rowsChanged();
}

void ListItem::checkSubItem(qint16 index) const
{
    if (index < 1 || index >= m_view.m_columns.Count())
        RaiseVbError(VbError::InvalidPropertyValue, QStringLiteral("SubItems(%1)").arg(index));
}

QString ListItem::SubItems(qint16 index) const
{
    checkSubItem(index);
    return m_row->text(index);
}

void ListItem::setSubItems(qint16 index, const QString &text)
{
    checkSubItem(index);
    m_row->setText(index, text);
    m_view.rowsChanged();
}

OleColor ListItem::ForeColor() const
{
    return colorOf(0);
}

void ListItem::setForeColor(OleColor color)
{
    setColorOf(0, color);
}

OleColor ListItem::SubItemForeColor(qint16 index) const
{
    checkSubItem(index);
    return colorOf(index);
}

void ListItem::setSubItemForeColor(qint16 index, OleColor color)
{
    checkSubItem(index);
    setColorOf(index, color);
}

const std::optional<ListItem::CellColor> &ListItem::cellColor(int column) const
{
    static const std::optional<CellColor> none;
    const auto at = static_cast<size_t>(column);
    return at < m_colors.size() ? m_colors[at] : none;
}

OleColor ListItem::colorOf(qint16 column) const
{
    const std::optional<CellColor> &cell = cellColor(column);
    return cell ? cell->color : m_view.ForeColor();
}

std::optional<QColor> ListItem::shownColorOf(int column) const
{
    const std::optional<CellColor> &cell = cellColor(column);
    return cell ? std::optional<QColor>(cell->shown) : std::nullopt;
}

void ListItem::setColorOf(qint16 column, OleColor color)
{
    const auto at = static_cast<size_t>(column);
    if (at >= m_colors.size())
        m_colors.resize(at + 1);
    m_colors[at] = CellColor{color, ToQColor(color)};
    m_view.cellsChanged();
}

void ListItem::setSmallIcon(const QString &key)
{
    m_smallIconPicture = key.isEmpty() ? QPixmap() : m_view.smallIcon(key).pixmap();
    m_smallIcon = key;
    m_view.cellsChanged();
}

bool ListItem::Selected() const
{
    return m_row->isSelected();
}

void ListItem::setSelected(bool selected)
{
    m_view.ensureSorted();
    QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
    if (selected)
        m_view.tree()->setCurrentItem(m_row);
    else
        m_row->setSelected(false);
}

qint32 ListItem::Index() const
{
    m_view.ensureSorted();
    return m_view.tree()->indexFromItem(m_row).row() + 1;
}

void ListItem::EnsureVisible()
{
    m_view.ensureSorted();
    m_view.tree()->scrollToItem(m_row);
}
