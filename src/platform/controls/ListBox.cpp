/*
 * Shows a ListControl's items in a single-choice QListView over the shared model and turns the
 * view's selection changes into Click. Each change the program makes to the items or the choice
 * runs with m_choosing set. That stops the view's selectionChanged signal from raising Click for
 * it, and setListIndex raises Click once by itself.
 */
#include "platform/controls/ListBox.h"

#include <QListView>
#include <QScopedValueRollback>
#include <QStandardItemModel>

ListBox::ListBox(ControlContainer *container, const QString &name, qint16 index)
    : ListControl(container, name, index), m_view(new QListView(containerArea()))
{
    initColors(vbWindowBackground, vbWindowText);
    m_view->setModel(m_model);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Only changes made outside AddItem, RemoveItem, Clear, choose and setSorted reach Click here,
    // which in practice means the operator's.
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_choosing)
            emit Click();
    });
    attachWidget(m_view);
    watchWidget(m_view->viewport());
}

void ListBox::AddItem(const QString &item, std::optional<qint32> index)
{
    // Adding a row can move the current row; the rollback puts m_choosing back when the scope
    // ends, also when it ends by an exception.
    QScopedValueRollback<bool> choosing(m_choosing, true);
    m_newIndex = m_items.add(item, index.value_or(-1), m_sorted);
}

void ListBox::RemoveItem(qint32 index)
{
    QScopedValueRollback<bool> choosing(m_choosing, true);
    m_items.remove(index);
}

void ListBox::Clear()
{
    QScopedValueRollback<bool> choosing(m_choosing, true);
    m_items.clear();
}

qint32 ListBox::ListIndex() const
{
    const QModelIndex current = m_view->currentIndex();
    // A current index that is not selected, as choose(-1) leaves it, counts as no choice.
    return current.isValid() && m_view->selectionModel()->isSelected(current) ? current.row() : -1;
}

void ListBox::setListIndex(qint32 index)
{
    checkListIndex(index);
    // Click follows even when the index is unchanged, and choose has kept the view's own signal
    // from raising a second one.
    choose(index);
    emit Click();
}

void ListBox::choose(qint32 index)
{
    QScopedValueRollback<bool> choosing(m_choosing, true);
    if (index < 0) {
        // Clearing the selection leaves the current index in place; ListIndex still reports -1
        // because the row is not selected.
        m_view->selectionModel()->clear();
        return;
    }
    m_view->setCurrentIndex(m_model->index(index, 0));
}

void ListBox::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (!sorted)
        return;
    // The chosen text is read before sorting moves the rows, so the choice can be found again at
    // its new row.
    const QString current = Text();
    const bool chosen = ListIndex() >= 0;
    QScopedValueRollback<bool> choosing(m_choosing, true);
    m_items.sort();
    choose(chosen ? m_items.find(current) : -1);
}

void ListBox::applyColors()
{
    setPaletteColors({QPalette::Base}, {QPalette::Text}, false);
}
