#pragma once

#include "platform/controls/Colors.h"

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QVarLengthArray>
#include <QVariant>
#include <QtGlobal>
#include <optional>

class ListView;

// A row of a list view: its text in the first column, SubItems(1..) in the others, a Key, a Tag
// and ItemData. The object stays the same while the list sorts; Index follows its place.
class ListItem
{
public:
    QString Text() const;
    void setText(const QString &text);
    // Error 380 for an index outside 1..ColumnHeaders().Count()-1.
    QString SubItems(qint16 index) const;
    void setSubItems(qint16 index, const QString &text);
    // The colour of the main text and of SubItems(index) (same index range): the list's
    // ForeColor until set. A system colour takes the desktop's colour at the time it is set.
    OleColor ForeColor() const;
    void setForeColor(OleColor color);
    OleColor SubItemForeColor(qint16 index) const;
    void setSubItemForeColor(qint16 index, OleColor color);
    // The key of the picture of the list's SmallIcons shown in front of the main text; error
    // 35601 for a key it does not hold. An empty key shows none.
    QString SmallIcon() const { return m_smallIcon; }
    void setSmallIcon(const QString &key);
    QString Key() const { return m_key; }
    QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }
    // A value the program keeps with the row and never shows, so that what it does with a row
    // does not depend on the words the row shows; empty until set.
    const QVariant &ItemData() const { return m_itemData; }
    void setItemData(QVariant data) { m_itemData = std::move(data); }
    // Selecting a row makes it the list view's SelectedItem; no ItemClick runs.
    bool Selected() const;
    void setSelected(bool selected);
    // From 1, in the order the rows are shown.
    qint32 Index() const;
    void EnsureVisible();

private:
    friend class ListItemCollection;
    friend class ListModel;
    friend class ListViewDelegate;
    ListItem(ListView &view, const QString &text, QString key);

    // Columns a row holds without a block of its own: as many as the program's lists show.
    static constexpr qsizetype InlineColumns = 12;

    void checkSubItem(qint16 index) const;
    // The text of a column: the item's own text in 0, its SubItems in the others.
    QString cellText(int column) const { return m_texts.value(column); }
    void setCellText(int column, const QString &text);
    // The list's number of the colour set on a cell (ListModel::cellColor); 0 for none.
    quint16 colorIndexOf(int column) const { return m_colors.value(column); }
    OleColor colorOf(qint16 column) const;
    void setColorOf(qint16 column, OleColor color);
    // Nothing for a cell drawn in the list's colour.
    std::optional<QColor> shownColorOf(int column) const;

    ListView &m_view;
    // Where the list shows the row, from 0.
    qsizetype m_row = 0;
    QVarLengthArray<QString, InlineColumns> m_texts;
    QString m_key;
    QString m_tag;
    QVariant m_itemData;
    QString m_smallIcon;
    QPixmap m_smallIconPicture;
    // By column: the colours are kept once by the list, a row holds their numbers.
    QVarLengthArray<quint16, InlineColumns> m_colors;
};
