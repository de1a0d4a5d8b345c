#pragma once

#include "platform/controls/Colors.h"

#include <QAbstractTableModel>
#include <QColor>
#include <memory>
#include <vector>

class ListItem;
class ListView;

// The rows of a ListView as data, in the order they are shown; the tree draws only the rows in
// sight. Rows added since the list last settled are held back from the view and join it in one
// insertion, so filling a list costs what its rows' texts cost. The rows live in blocks that
// outlast Clear, and their colours in one table, so a row is no allocation of its own.
class ListModel : public QAbstractTableModel
{
public:
    ListModel(const ListView &view, QObject *parent);
    ~ListModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Every row, those held back included.
    qsizetype size() const { return static_cast<qsizetype>(m_rows.size()); }
    ListItem &at(qsizetype row) const { return *m_rows[static_cast<size_t>(row)]; }
    // Nothing for an index of no row.
    ListItem *itemOf(const QModelIndex &index) const;
    QModelIndex indexOf(const ListItem &item, int column = 0) const;

    ListItem &append(ListView &view, const QString &text, const QString &key);
    // A row shown at once at `row` (from 0); the rows held back join the view first.
    ListItem &insert(ListView &view, qsizetype row, const QString &text, const QString &key);
    void remove(qsizetype row);
    void clear();
    // Shows the rows held back.
    void attachPending();
    bool hasPending() const { return m_shown < size(); }

    void setColumnCount(int columns);
    void headersChanged() { emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1); }
    void cellChanged(const ListItem &item, int column);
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

private:
    union Slot;

    ListItem *make(ListView &view, const QString &text, const QString &key);
    void renumber(qsizetype from);
    void destroy(ListItem *item);

    const ListView &m_view;
    // In the order shown.
    std::vector<ListItem *> m_rows;
    std::vector<std::unique_ptr<Slot[]>> m_blocks;
    // The slots no row uses, the next one to use last.
    std::vector<Slot *> m_free;
    std::vector<CellColor> m_colors;
    // The number colorIndex gave last; 0 for none.
    quint16 m_lastColor = 0;
    // The rows the view knows: the first m_shown.
    qsizetype m_shown = 0;
    int m_columns = 1;
};
