#pragma once

#include <QTreeWidget>

// The tree widget behind a ListView; its delegate finds the row of the cell it draws.
class ListTree : public QTreeWidget
{
public:
    using QTreeWidget::indexFromItem;
    using QTreeWidget::itemFromIndex;
    using QTreeWidget::QTreeWidget;
};
