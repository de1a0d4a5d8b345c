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
// A row of the list's ListRows is made when the program first asks for it, and reads from them
// whatever it was not given since.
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
    QString SmallIcon() const;
    void setSmallIcon(const QString &key);
    QString Key() const;
    QString Tag() const;
    void setTag(const QString &tag);
    // A value the program keeps with the row and never shows, so that what it does with a row
    // does not depend on the words the row shows; empty until set.
    QVariant ItemData() const;
    void setItemData(QVariant data);
    // Selecting a row makes it the list view's SelectedItem; no ItemClick runs.
    bool Selected() const;
    void setSelected(bool selected);
    // From 1, in the order the rows are shown.
    qint32 Index() const;
    void EnsureVisible();

private:
    friend class ListItemCollection;
    friend class ListModel;

    // Columns a row holds without a block of its own: as many as the program's lists show.
    static constexpr qsizetype InlineColumns = 12;

    // What a row holds of its own: everything for a row the program added, what it was given
    // for a row of the list's ListRows.
    struct Cells
    {
        QVarLengthArray<QString, InlineColumns> texts;
        // By column: the colours are kept once by the list, a row holds their numbers.
        QVarLengthArray<quint16, InlineColumns> colors;
        QString key;
        QVariant itemData;
        QString smallIcon;
        QPixmap smallIconPicture;
    };
    enum Own : quint8 {
        OwnTexts = 1,
        OwnColors = 2,
        OwnTag = 4,
        OwnItemData = 8,
        OwnIcon = 16,
        OwnAll = 0x1F,
    };

    // A row the program adds, holding everything itself.
    ListItem(ListView &view, qint32 id, const QString &text, const QString &key, Cells *cells);
    // Row `id` of the list's ListRows.
    ListItem(ListView &view, qint32 id);

    void checkSubItem(qint16 index) const;
    // The text of a column: the item's own text in 0, its SubItems in the others.
    QString cellText(int column) const;
    void setCellText(int column, const QString &text);
    OleColor colorOf(qint16 column) const;
    void setColorOf(qint16 column, OleColor color);
    // Nothing for a cell drawn in the list's colour.
    std::optional<QColor> shownColorOf(int column) const;
    QPixmap smallIconPicture() const;
    bool owns(Own what) const { return (m_own & what) != 0; }
    // Takes over what the list's rows say of `what`, before the program changes it.
    void own(Own what);

    ListView &m_view;
    // The row's number in the list, which never changes: of its ListRows below their count.
    qint32 m_id;
    quint8 m_own;
    // Where the row was last found, and the model's count of order changes then.
    mutable quint32 m_placeChanges = 0;
    mutable qint32 m_place = -1;
    QString m_tag;
    // Made by the list when the row first holds a cell of its own.
    Cells *m_cells = nullptr;
};
