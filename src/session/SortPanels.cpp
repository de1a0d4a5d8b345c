/*
 * Keeps a row of sort panels and their arrows in step with a list. MarkChosen sets which panel is
 * inset and which arrow shows. Reverse flips the chosen arrow's Tag between the two keys and sorts
 * the list to match.
 */
#include "session/SortPanels.h"

namespace {

const QString Up = QStringLiteral("Up");
const QString Down = QStringLiteral("Down");

} // namespace

namespace SortPanels {

void ShowArrow(Image &arrow, const ImageList &pictures, const QString &sKey)
{
    arrow.setTag(sKey);
    arrow.setPicture(pictures.Picture(sKey));
}

void MarkChosen(ControlArray<SSPanel> &panels, ControlArray<Image> &arrows,
                const ImageList &pictures, qint16 chosen)
{
    for (SSPanel &panel : panels) {
        const qint16 index = panel.Index();
        const bool bChosen = index == chosen;
        panel.ShowChosen(bChosen);
        // A panel without an arrow of the same index is still marked; only the arrow steps are
        // skipped.
        if (!arrows.Exists(index))
            continue;
        arrows[index].setVisible(bChosen);
        if (!bChosen)
            ShowArrow(arrows[index], pictures, Down);
    }
}

void Reverse(ListView &list, Image &arrow, const ImageList &pictures, qint16 column)
{
    list.setSorted(true);
    list.setSortKey(column);
    const bool bWasUp = arrow.Tag() == Up;
    ShowArrow(arrow, pictures, bWasUp ? Down : Up);
    list.setSortOrder(bWasUp ? lvwDescending : lvwAscending);
}

} // namespace SortPanels
