#pragma once

#include "platform/controls/ListControl.h"

#include <optional>

class QListView;

// A list box with one choice at a time. Click runs when the operator moves the choice and
// whenever the program sets ListIndex; DblClick on a double click.
class ListBox : public ListControl
{
    Q_OBJECT

public:
    ListBox(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::ListBox; }

    // Without an index the item goes to the end, or to its place in text order when Sorted.
    void AddItem(const QString &item, std::optional<qint32> index = std::nullopt);
    void RemoveItem(qint32 index);
    void Clear();
    // -1 for no choice; an index outside -1..ListCount()-1 raises error 380.
    qint32 ListIndex() const;
    void setListIndex(qint32 index);
    bool Selected(qint32 index) const { return index >= 0 && index == ListIndex(); }
    void setSorted(bool sorted);
    // The text of the chosen item, empty without a choice.
    QString Text() const { return List(ListIndex()); }

protected:
    void applyColors() override;

private:
    void choose(qint32 index);

    QListView *m_view;
    bool m_choosing = false;
};
