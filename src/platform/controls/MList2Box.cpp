/*
 * Backs a single-selection list box with a QStandardItemModel shown in a QListView. Each row is
 * one QStandardItem that holds the line's text, plus two custom roles for its item datum and its
 * own colour. Members that take an index check its bounds first and raise the error that kind of
 * call expects. Line widths and wrapping are measured by MListItemDelegate, so setHorizontalExtent
 * and setWordWrap pass their settings to it and then make the view lay out its items again.
 * geometryChanged repeats the wrap measure whenever the control's geometry changes.
 */
#include "platform/controls/MList2Box.h"

#include "platform/controls/MListItemDelegate.h"
#include "platform/controls/VbError.h"

#include <QListView>
#include <QScrollBar>
#include <QStandardItemModel>

namespace {

// Every new line starts with 0 in this role, so ItemData of a line that was never set reads 0.
constexpr int DataRole = Qt::UserRole + 1;
// The line's own colour as the screen gave it; absent when the line takes the list's.
constexpr int ColorRole = Qt::UserRole + 2;

} // namespace

MList2Box::MList2Box(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_view(new QListView(containerArea())),
      m_model(new QStandardItemModel(m_view)), m_delegate(new MListItemDelegate(m_view))
{
    initColors(vbWindowBackground, vbWindowText);
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    // Uniform sizes let the view measure one line for all of them; setWordWrap turns this off
    // while wrapping, because wrapped lines differ in height.
    m_view->setUniformItemSizes(true);
    // Without elision, a line longer than the extent is cut at the edge instead of ending in an
    // ellipsis.
    m_view->setTextElideMode(Qt::ElideNone);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    attachWidget(m_view);
    watchWidget(m_view->viewport());
}

void MList2Box::AddItem(const QString &item, std::optional<qint32> index)
{
    // Without an index the line is appended: with 3 lines, the new row is 3.
    const qint32 row = index.value_or(ListCount());
    if (row < 0 || row > ListCount())
        RaiseVbError(VbError::InvalidProcedureCall,
                     Name() + QStringLiteral(".AddItem index %1").arg(row));
    auto *line = new QStandardItem(item);
    // A new line has a datum of 0 and no ColorRole, so it is drawn in ForeColor.
    line->setData(0, DataRole);
    line->setEditable(false);
    m_model->insertRow(row, line);
}

void MList2Box::RemoveItem(qint32 index)
{
    if (index < 0 || index >= ListCount())
        RaiseVbError(VbError::InvalidProcedureCall,
                     Name() + QStringLiteral(".RemoveItem index %1").arg(index));
    m_model->removeRow(index);
}

void MList2Box::Clear()
{
    // On an empty list, rowCount is 0 and nothing is removed.
    m_model->removeRows(0, m_model->rowCount());
}

qint32 MList2Box::ListCount() const
{
    return m_model->rowCount();
}

QString MList2Box::List(qint32 index) const
{
    if (index < 0 || index >= ListCount())
        return QString();
    return m_model->item(index)->text();
}

qint32 MList2Box::ListIndex() const
{
    const QModelIndex current = m_view->currentIndex();
    // A current index without a selection, as after the selection model is cleared, counts as no
    // selection.
    return current.isValid() && m_view->selectionModel()->isSelected(current) ? current.row() : -1;
}

void MList2Box::setListIndex(qint32 index)
{
    // An index of -1 passes the check and clears the selection, after which ListIndex reports -1.
    if (index < -1 || index >= ListCount())
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".ListIndex"));
    if (index < 0)
        m_view->selectionModel()->clear();
    else
        m_view->setCurrentIndex(m_model->index(index, 0));
}

// The shared bounds check for per-line properties raises error 381, unlike the errors that
// AddItem, RemoveItem and setListIndex use.
void MList2Box::checkIndex(qint32 index) const
{
    if (index < 0 || index >= ListCount())
        RaiseVbError(VbError::InvalidPropertyArrayIndex,
                     Name() + QStringLiteral("(%1)").arg(index));
}

qint32 MList2Box::ItemData(qint32 index) const
{
    checkIndex(index);
    return m_model->item(index)->data(DataRole).toInt();
}

void MList2Box::setItemData(qint32 index, qint32 data)
{
    checkIndex(index);
    m_model->item(index)->setData(data, DataRole);
}

OleColor MList2Box::ItemForeColor(qint32 index) const
{
    checkIndex(index);
    // An invalid variant means no colour was ever set for the line, so the line follows ForeColor
    // and changes with it.
    const QVariant own = m_model->item(index)->data(ColorRole);
    return own.isValid() ? own.value<OleColor>() : ForeColor();
}

void MList2Box::setItemForeColor(qint32 index, OleColor color)
{
    checkIndex(index);
    QStandardItem *line = m_model->item(index);
    // The OleColor is kept so it reads back unchanged, while the foreground brush is what gets
    // drawn.
    line->setData(QVariant::fromValue(color), ColorRole);
    line->setForeground(ToQColor(color));
}

void MList2Box::setHorizontalExtent(qint32 characters)
{
    // A negative extent is taken as 0, which scrolls to the widest line.
    m_horizontalExtent = qMax(0, characters);
    m_delegate->setExtentCharacters(m_horizontalExtent);
    // Uniform line sizes are measured once; a new extent has to be measured again.
    m_view->doItemsLayout();
}

void MList2Box::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    // Room is kept for the vertical scroll bar, which comes and goes with the lines.
    const int width =
        m_view->contentsRect().width() - m_view->verticalScrollBar()->sizeHint().width();
    // At least 1, because the delegate reads 0 as no wrapping: a list narrower than its scroll bar
    // would otherwise stop wrapping.
    m_delegate->setWrapWidth(wrap ? qMax(1, width) : 0);
    m_view->setWordWrap(wrap);
    m_view->setUniformItemSizes(!wrap);
    // While wrapping, every line fits the width, so no horizontal bar is shown.
    m_view->setHorizontalScrollBarPolicy(wrap ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    m_view->doItemsLayout();
}

// Wrapped lines are as tall as the list's width makes them.
void MList2Box::geometryChanged()
{
    if (m_wordWrap)
        setWordWrap(true);
}

void MList2Box::applyColors()
{
    setPaletteColors({QPalette::Base}, {QPalette::Text}, false);
}
