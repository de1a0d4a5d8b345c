#pragma once

#include "platform/controls/Colors.h"
#include "platform/controls/ListItem.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <memory>
#include <vector>

class ListRows;
class ListView;

// The rows of a ListView, in the order they are shown; the view draws only the rows in sight.
// A row is a number: those of the list's ListRows come first, the rows the program adds follow.
// A row of the ListRows has no object until the program asks for it, and its texts are written
// when drawn, so filling a list with them costs nothing per row. Rows added since the list last
// settled are held back from the view and join it in one insertion. Row objects and their cells
// live in blocks that outlast Clear, the order keeps its room, and colours are kept in one table.
class ListModel : public QAbstractTableModel
{
public:
    ListModel(ListView &view, QObject *parent);
    ~ListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Every row, those held back included.
    qsizetype size() const { return m_count; }
    // The row shown at `position` (from 0), made when first asked for.
    ListItem &at(qsizetype position);
    // Row `id` of the ListRows, made when first asked for.
    ListItem &rowItem(qint32 id) { return make(id); }
    // Nothing for an index of no row.
    ListItem *itemOf(const QModelIndex &index);
    QModelIndex indexOf(const ListItem &item, int column = 0) const;
    // Where the row is shown, from 0.
    qsizetype positionOf(const ListItem &item) const;

    // What the view draws of a cell, without making its row.
    QString cellText(qsizetype position, int column) const;
    // The same as its ListRows keep it written (ListRows::TextView); nothing for a row of the
    // program's or one that took its texts over.
    std::optional<QStringView> cellView(qsizetype position, int column) const;
    std::optional<QColor> cellColor(qsizetype position, int column) const;
    QPixmap smallIcon(qsizetype position) const;

    ListItem &append(const QString &text, const QString &key);
    // A row shown at once at `position`; the rows held back join the view first.
    ListItem &insert(qsizetype position, const QString &text, const QString &key);
    void remove(qsizetype position);
    void clear();
    // The rows of `rows` in their own order, in place of every row; the view starts afresh.
    void setRows(std::shared_ptr<const ListRows> rows);
    const ListRows *rows() const { return m_rows.get(); }
    // Ids below this are rows of the ListRows.
    qint32 rowsCount() const { return m_rowsCount; }
    // Shows the rows held back.
    void attachPending();
    bool hasPending() const { return m_shown < size(); }
    // The row of a key (folded) among the ListRows; nothing (-1) when none has it. Their keys
    // are read whole when first asked for.
    ListItem *rowOfKey(const QString &foldedKey);
    qint32 idOfKey(const QString &foldedKey);

    void setColumnCount(int columns);
    void headersChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }
    void cellChanged(const ListItem &item, int column);
    // A row of the ListRows took its texts over: a sort asks the rows' texts, not their keys.
    void textsTakenOver() { m_ownTexts = true; }
    // A stable sort by the text of `column` ignoring case: rows of equal texts keep their order.
    void sortRows(int column, bool descending);
    // Shows `first` (rows of this model; a row named again stays where it first came) at the top
    // in that order and the other rows after them in theirs. The view starts afresh, as after a
    // clear and a fill.
    void arrange(const std::vector<ListItem *> &first);

    // A colour set on a cell, and the colour it showed as when set.
    struct CellColor
    {
        OleColor color;
        QColor shown;
    };
    // The number of a cell colour in the table, from 1; a list uses a few colours.
    quint16 colorIndex(OleColor color);
    const CellColor &cellColor(quint16 index) const { return m_colors[index - 1]; }
    // The cells of a row of its own, empty.
    ListItem::Cells *newCells();
    // The picture of a SmallIcon key, made once per fill; nothing for a key the list's image
    // list does not hold.
    QPixmap pictureOf(const QString &key) const;

private:
    union Slot;
    union CellSlot;

    qint32 idAt(qsizetype position) const
    {
        return m_identity ? qint32(position) : m_order[size_t(position)];
    }
    qsizetype positionOfId(qint32 id) const;
    void orderChanged();
    // The row object of an id, or nullptr while there is none.
    ListItem *existing(qint32 id) const;
    ListItem &make(qint32 id);
    ListItem *newItem();
    // The order as a list of ids, to be changed.
    void ownOrder();
    void destroy(ListItem *item);
    // Tells the view its selection and current row follow the rows to where `change` puts them.
    template <typename Change> void keepPlaces(Change &&change);

    ListView &m_view;
    std::shared_ptr<const ListRows> m_rows;
    qint32 m_rowsCount = 0;
    // The rows the program added, by id less the ListRows' count; nullptr once removed.
    std::vector<ListItem *> m_added;
    // The rows of the ListRows made so far, by id: a list of many rows makes a few.
    QHash<qint32, ListItem *> m_made;
    // The ids in the order shown, unless that is id order from 0 with none removed.
    std::vector<qint32> m_order;
    bool m_identity = true;
    qsizetype m_count = 0;
    // Counts the changes of the order, so that a row knows whether the place it knows is still
    // its place.
    quint32 m_orderChanges = 1;
    // Where each id is shown: made once rows have been looked for often since the order changed.
    mutable std::vector<qint32> m_positions;
    mutable bool m_positionsKnown = false;
    mutable int m_lookups = 0;
    // Folded keys of the ListRows' rows, read whole when first asked for.
    QHash<QString, qint32> m_rowKeys;
    bool m_rowKeysRead = false;
    bool m_ownTexts = false;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    std::vector<Slot *> m_free;
    std::vector<std::unique_ptr<CellSlot[]>> m_cellBlocks;
    std::vector<CellSlot *> m_freeCells;
    std::vector<CellColor> m_colors;
    mutable QHash<QString, QPixmap> m_pictures;
    // The number colorIndex gave last; 0 for none.
    quint16 m_lastColor = 0;
    // The rows the view knows: the first m_shown.
    qsizetype m_shown = 0;
    int m_columns = 1;
};
