/*
 * A ListItem is a handle on one row of a ListView, named by m_id. A row taken from the model's
 * ListRows is read through to them until one of its properties is written. own then copies that
 * property from the ListRows into the item's Cells and sets its bit in m_own, and from then on
 * reads and writes use the copy. Changes are reported to the model and to the view so the row is
 * drawn again. Index, Selected and EnsureVisible first have the view sort.
 */
#include "platform/controls/ListItem.h"

#include "platform/controls/ListGrid.h"
#include "platform/controls/ListModel.h"
#include "platform/controls/ListRows.h"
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
    // With 4 column headers, a cell in column 1 makes room for 4 cells and one in column 6 for 7.
    return qMax<qsizetype>(column + 1, view.ColumnHeaders().Count());
}

} // namespace

ListItem::ListItem(ListView &view, qint32 id, const QString &text, const QString &key, Cells *cells)
    : m_view(view), m_id(id), m_own(OwnAll), m_cells(cells)
{
    m_cells->texts.append(text);
    m_cells->key = key;
}

// An item over a ListRows row owns nothing and has no Cells until own allocates them.
ListItem::ListItem(ListView &view, qint32 id) : m_view(view), m_id(id), m_own(0) {}

void ListItem::own(Own what)
{
    // Each part is copied once; copying it again would overwrite values already written with those
    // of the ListRows.
    if (owns(what))
        return;
    if (!m_cells)
        m_cells = m_view.model()->newCells();
    const ListRows &rows = *m_view.model()->rows();
    const int columns = m_view.model()->columnCount();
    switch (what) {
    case OwnTexts:
        m_cells->texts.resize(columns);
        for (int column = 0; column < columns; ++column)
            m_cells->texts[column] = rows.Text(m_id, column);
        m_view.model()->textsTakenOver();
        break;
    case OwnColors:
        m_cells->colors.resize(columns);
        for (int column = 0; column < columns; ++column) {
            const std::optional<OleColor> color = rows.ForeColor(m_id, column);
            // Colours are kept as indices into the model's colour table; 0 means the cell has no
            // colour of its own.
            m_cells->colors[column] = color ? m_view.model()->colorIndex(*color) : 0;
        }
        break;
    case OwnTag:
        m_tag = rows.Tag(m_id);
        break;
    case OwnItemData:
        m_cells->itemData = rows.ItemData(m_id);
        break;
    case OwnIcon:
        m_cells->smallIcon = rows.SmallIcon(m_id);
        m_cells->smallIconPicture = m_view.model()->pictureOf(m_cells->smallIcon);
        break;
    case OwnAll:
        break;
    }
    m_own |= what;
}

QString ListItem::Text() const
{
    return cellText(0);
}

void ListItem::setText(const QString &text)
{
    setCellText(0, text);
}

QString ListItem::cellText(int column) const
{
    // QList::value gives an empty string for a column past the copied texts.
    return owns(OwnTexts) ? m_cells->texts.value(column)
                          : m_view.model()->rows()->Text(m_id, column);
}

void ListItem::setCellText(int column, const QString &text)
{
    own(OwnTexts);
    // Writing column 5 when 2 texts are held grows the list to at least 6, or to the column count
    // if that is larger.
    if (column >= m_cells->texts.size())
        m_cells->texts.resize(CellsFor(m_view, column));
    m_cells->texts[column] = text;
    m_view.model()->cellChanged(*this, column);
    m_view.rowsChanged();
}

void ListItem::checkSubItem(qint16 index) const
{
    // Sub-items run from 1 to the column count minus 1, since column 0 is the item's own text;
    // with 3 columns only 1 and 2 pass.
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
    if (!owns(OwnColors))
        return m_view.model()->rows()->ForeColor(m_id, column).value_or(m_view.ForeColor());
    const quint16 index = m_cells->colors.value(column);
    // Index 0, or a column past the stored ones, falls back to the view's ForeColor.
    return index ? m_view.model()->cellColor(index).color : m_view.ForeColor();
}

// nullopt means the cell has no colour of its own; an owned colour gives the table's shown colour.
std::optional<QColor> ListItem::shownColorOf(int column) const
{
    if (!owns(OwnColors)) {
        const std::optional<OleColor> color = m_view.model()->rows()->ForeColor(m_id, column);
        return color ? std::optional<QColor>(ToQColor(*color)) : std::nullopt;
    }
    const quint16 index = m_cells->colors.value(column);
    return index ? std::optional<QColor>(m_view.model()->cellColor(index).shown) : std::nullopt;
}

void ListItem::setColorOf(qint16 column, OleColor color)
{
    own(OwnColors);
    // New cells get index 0, so they keep the view's colour.
    if (column >= m_cells->colors.size())
        m_cells->colors.resize(CellsFor(m_view, column), 0);
    m_cells->colors[column] = m_view.model()->colorIndex(color);
    m_view.cellsChanged();
}

QString ListItem::SmallIcon() const
{
    return owns(OwnIcon) ? m_cells->smallIcon : m_view.model()->rows()->SmallIcon(m_id);
}

void ListItem::setSmallIcon(const QString &key)
{
    // The picture is looked up before anything is owned or changed; an empty key clears it.
    const QPixmap picture = key.isEmpty() ? QPixmap() : m_view.smallIcon(key).pixmap();
    own(OwnIcon);
    m_cells->smallIconPicture = picture;
    m_cells->smallIcon = key;
    m_view.cellsChanged();
}

QPixmap ListItem::smallIconPicture() const
{
    return owns(OwnIcon) ? m_cells->smallIconPicture
                         : m_view.model()->pictureOf(m_view.model()->rows()->SmallIcon(m_id));
}

QString ListItem::Key() const
{
    // The key of an added row is its own; a row of the ListRows has theirs.
    return m_id >= m_view.model()->rowsCount() ? m_cells->key : m_view.model()->rows()->Key(m_id);
}

QString ListItem::Tag() const
{
    return owns(OwnTag) ? m_tag : m_view.model()->rows()->Tag(m_id);
}

void ListItem::setTag(const QString &tag)
{
    // The tag is not kept in Cells and is replaced whole, so setting the bit is enough and nothing
    // is copied.
    m_own |= OwnTag;
    m_tag = tag;
}

QVariant ListItem::ItemData() const
{
    return owns(OwnItemData) ? m_cells->itemData : m_view.model()->rows()->ItemData(m_id);
}

void ListItem::setItemData(QVariant data)
{
    own(OwnItemData);
    m_cells->itemData = std::move(data);
}

bool ListItem::Selected() const
{
    const QModelIndex index = m_view.model()->indexOf(*this);
    // An item the model cannot place gives an invalid index and reads as not selected.
    return index.isValid() && m_view.grid()->selectionModel()->isSelected(index);
}

void ListItem::setSelected(bool selected)
{
    // Sorting first makes the model index point at the row's sorted place; m_changingByCode stays
    // set until the selection change is done.
    m_view.ensureSorted();
    QScopedValueRollback<bool> byCode(m_view.m_changingByCode, true);
    const QModelIndex index = m_view.model()->indexOf(*this);
    // With MultiSelect the row is added to the selection; otherwise it becomes the current row.
    // Deselecting takes the whole row out of the selection.
    if (selected && m_view.MultiSelect())
        m_view.grid()->selectionModel()->select(index, QItemSelectionModel::Select |
                                                           QItemSelectionModel::Rows);
    else if (selected)
        m_view.grid()->setCurrentIndex(index);
    else
        m_view.grid()->selectionModel()->select(index, QItemSelectionModel::Deselect |
                                                           QItemSelectionModel::Rows);
}

qint32 ListItem::Index() const
{
    m_view.ensureSorted();
    // positionOf counts from 0 and Index from 1, so the first row gives 1.
    return static_cast<qint32>(m_view.model()->positionOf(*this) + 1);
}

void ListItem::EnsureVisible()
{
    m_view.ensureSorted();
    m_view.grid()->scrollTo(m_view.model()->indexOf(*this));
}
