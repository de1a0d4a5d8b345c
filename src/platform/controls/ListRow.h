#pragma once

#include <QTreeWidgetItem>

class ListItem;

// A row of a ListView's tree: it knows its ListItem, and sorts by the text of the sort column
// ignoring case. The texts are folded once before a sort rather than at every comparison: a
// sort of thousands of rows compares many times more often than it has rows.
class ListRow : public QTreeWidgetItem
{
public:
    ListItem *item() const { return m_item; }
    void setItem(ListItem *item) { m_item = item; }

    // Takes the text of `column` as this row's key for the sort that follows.
    void prepareSort(int column) { m_sortText = text(column).toCaseFolded(); }

    bool operator<(const QTreeWidgetItem &other) const override
    {
        return m_sortText < static_cast<const ListRow &>(other).m_sortText;
    }

private:
    ListItem *m_item = nullptr;
    QString m_sortText;
};
