#pragma once

#include <QString>
#include <QtGlobal>

class ListView;
class QTreeWidgetItem;

// A row of a list view: its text in the first column, SubItems(1..) in the others, a Key and
// a Tag. The object stays the same while the list sorts; Index follows its place.
class ListItem
{
public:
    QString Text() const;
    void setText(const QString &text);
    // Error 380 for an index outside 1..ColumnHeaders().Count()-1.
    QString SubItems(qint16 index) const;
    void setSubItems(qint16 index, const QString &text);
    QString Key() const { return m_key; }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // Selecting a row makes it the list view's SelectedItem; no ItemClick runs.
    bool Selected() const;
    void setSelected(bool selected);
    // From 1, in the order the rows are shown.
    qint32 Index() const;
    void EnsureVisible();

private:
    friend class ListItemCollection;
    ListItem(ListView &view, QTreeWidgetItem *row, QString key);

    void checkSubItem(qint16 index) const;

    ListView &m_view;
    QTreeWidgetItem *m_row;
    QString m_key;
    QString m_tag;
};
