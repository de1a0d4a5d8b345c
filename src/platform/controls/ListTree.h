#pragma once

#include <QTreeView>

// The tree view behind a ListView, flat: one level of rows.
class ListTree : public QTreeView
{
public:
    using QTreeView::initViewItemOption;
    using QTreeView::QTreeView;
};
