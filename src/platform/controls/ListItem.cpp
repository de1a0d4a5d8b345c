#include "platform/controls/ListItem.h"

#include "platform/controls/ListModel.h"
#include "platform/controls/ListTree.h"
#include "platform/controls/ListView.h"
#include "platform/controls/VbError.h"

#include <QItemSelectionModel>
#include <QScopedValueRollback>

namespace {

// The cells a row makes room for when given one in `column`: all of the list's columns at once,
// since a list is filled a row at a time, column after column, and growing a row cell by cell
// costs more than the cells.
qsizetype CellsFor(ListView &view, int column)
{
    return qMax<qsizetype>(column + 1, view.ColumnHeaders().Count());
}

} // namespace

ListItem::ListItem(ListView &view, const QString &text, QString key)
    : m_view(view), m_key(std::move(key))
{
    m_texts.append(text);
}

QString ListItem::Text() const
{
    return cellText(0);
}

void ListItem::setText(const QString &text)
{
    setCellText(0, text);
}

void ListItem::setCellText(int column, const QString &text)
{
    if (column >= m_texts.size())
        m_texts.resize(CellsFor(m_view, column));
    m_texts[column] = text;
    m_view.model()->cellChanged(*this, column);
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
    return cellText(index);
}

void ListItem::setSubItems(qint16 index, const QString &text)
{
    checkSubItem(index);
    setCellText(index, text);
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

OleColor ListItem::colorOf(qint16 column) const
{
    const quint16 index = colorIndexOf(column);
    return index ? m_view.model()->cellColor(index).color : m_view.ForeColor();
}

std::optional<QColor> ListItem::shownColorOf(int column) const
{
    const quint16 index = colorIndexOf(column);
    return index ? std::optional<QColor>(m_view.model()->cellColor(index).shown) : std::nullopt;
}

void ListItem::setColorOf(qint16 column, OleColor color)
{
    if (column >= m_colors.size())
        m_colors.resize(CellsFor(m_view, column), 0);
    m_colors[column] = m_view.model()->colorIndex(color);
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
    const QModelIndex index = m_view.model()->indexOf(*this);
    return index.isValid() && m_view.tree()->selectionModel()->isSelected(index);
}

void ListItem::setSelected(bool selected)
{
    m_view.ensureSorted();
    QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
    const QModelIndex index = m_view.model()->indexOf(*this);
    if (selected && m_view.MultiSelect())
        m_view.tree()->selectionModel()->select(index, QItemSelectionModel::Select |
                                                           QItemSelectionModel::Rows);
    else if (selected)
        m_view.tree()->setCurrentIndex(index);
    else
        m_view.tree()->selectionModel()->select(index, QItemSelectionModel::Deselect |
                                                           QItemSelectionModel::Rows);
}

qint32 ListItem::Index() const
{
    m_view.ensureSorted();
    return static_cast<qint32>(m_row + 1);
}

void ListItem::EnsureVisible()
{
    m_view.ensureSorted();
    m_view.tree()->scrollTo(m_view.model()->indexOf(*this));
}
