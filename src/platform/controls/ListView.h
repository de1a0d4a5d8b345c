#pragma once

#include "platform/controls/ColumnHeaderCollection.h"
#include "platform/controls/Control.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListItemCollection.h"

#include <QPointer>

class ListGrid;
class ListModel;
class ListViewDelegate;
class QModelIndex;

// A list view in report view: ColumnHeaders above rows of ListItems. With Sorted the rows stay
// in the text order (ignoring case) of column SortKey (0 the item text, n SubItems(n)),
// lvwAscending or lvwDescending. ItemClick runs when the operator clicks a row or moves to one
// with the keyboard; ColumnClick when a column head is clicked (the list does not sort itself).
// The rows come one by one (ListItems().Add) or all at once from the screen's own ListRows
// (ListItems().SetRows), whose rows cost nothing until drawn or read.
class ListView : public Control
{
    Q_OBJECT

public:
    ListView(ControlContainer *container, const QString &name, qint16 index = -1);
    ~ListView() override;

    ControlKind Kind() const override { return ControlKind::ListView; }

    ColumnHeaderCollection &ColumnHeaders() { return m_columns; }
    ListItemCollection &ListItems() { return m_items; }
    // The selected row, or nullptr.
    ListItem *SelectedItem() const;
    void setSelectedItem(ListItem *item);

    bool Sorted() const { return m_sorted; }
    void setSorted(bool sorted);
    qint16 SortKey() const { return m_sortKey; }
    void setSortKey(qint16 key);
    qint16 SortOrder() const { return m_sortOrder; }
    void setSortOrder(qint16 order);
    // Whether a selected row is highlighted across all its columns.
    bool FullRowSelect() const { return m_fullRowSelect; }
    void setFullRowSelect(bool fullRow);
    // Whether several rows can be selected at once. The program then does the selecting: a
    // click only reports its row (ItemClick), a move with the keyboard reports nothing, and
    // selecting a row leaves the others selected.
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multiSelect);
    // Selects (or deselects) the rows all at once, leaving the others as they are; with many
    // rows far quicker than one by one.
    void SelectItems(const QList<ListItem *> &items, bool selected);
    // The row at the top of the visible part, or nullptr for an empty list.
    ListItem *GetFirstVisible() const;
    // Whether the selection disappears while the list view does not have the focus.
    bool HideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    // Whether the list's own row of column headers is hidden (other controls stand in for it).
    bool HideColumnHeaders() const;
    void setHideColumnHeaders(bool hide);
    // The pictures that the rows' SmallIcon keys name. Every row becomes as tall as the tallest
    // picture the image list holds when it is set (or as its text, when that is taller).
    ImageList *SmallIcons() const { return m_smallIcons; }
    void setSmallIcons(ImageList *images);
    // Whether a text too wide for its column is wrapped onto more lines, the row growing to
    // show it whole, instead of being drawn over the empty cells beside it.
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap);
    // Makes every shown column as wide as its header text and the widest of its cells, with the
    // room the list draws around a text, and sets the columns' Width to match. Columns of width
    // 0 stay hidden.
    void SizeColumnsToContent();

signals:
    void ItemClick(ListItem *Item);
    void ColumnClick(ColumnHeader *ColumnHeader);

protected:
    bool canTakeFocus() const override { return true; }
    void applyColors() override;

private:
    friend class ColumnHeaderCollection;
    friend class ListItem;
    friend class ListItemCollection;
    friend class ListModel;
    friend class ListViewDelegate;

    ListGrid *grid() const { return m_grid; }
    ListModel *model() const { return m_model; }
    void columnsChanged();
    QString columnText(int column) const;
    Qt::Alignment columnAlignment(int column) const;
    // A row's texts changed: the order may have too.
    void rowsChanged();
    // Colours or icons changed: the cells are drawn again.
    void cellsChanged();
    // Puts rows added since into the tree and sorts it when its order is due.
    void ensureSorted() const;
    // The picture of a SmallIcon key; error 35601 without an image list or such a picture.
    StdPicture smallIcon(const QString &key) const;
    // The same without an error: nothing.
    std::optional<StdPicture> findSmallIcon(const QString &key) const;
    void currentRowChanged(const QModelIndex &current);

    ListGrid *m_grid;
    ListModel *m_model;
    ListViewDelegate *m_delegate;
    QPointer<ImageList> m_smallIcons;
    ColumnHeaderCollection m_columns{*this};
    ListItemCollection m_items{*this};
    bool m_sorted = false;
    qint16 m_sortKey = 0;
    qint16 m_sortOrder = lvwAscending;
    bool m_fullRowSelect = false;
    bool m_multiSelect = false;
    bool m_hideSelection = true;
    bool m_wordWrap = false;
    mutable bool m_sortPending = false;
    bool m_settlePending = false;
    bool m_repaintPending = false;
    mutable bool m_changingByCode = false;
};
