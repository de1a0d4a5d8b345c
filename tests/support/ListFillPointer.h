#pragma once

#include "platform/controls/ListView.h"

#include <QList>
#include <QMetaObject>

// Watches a list view while a screen fills it: whether the busy pointer showed each time the list
// took new rows.
class ListFillPointer
{
public:
    explicit ListFillPointer(ListView &list);
    ~ListFillPointer();
    ListFillPointer(const ListFillPointer &) = delete;
    ListFillPointer &operator=(const ListFillPointer &) = delete;

    // One entry per filling: true where the busy pointer showed.
    const QList<bool> &busy() const { return m_busy; }

private:
    QList<bool> m_busy;
    QMetaObject::Connection m_connection;
};

// Whether the busy pointer shows over the program's windows now.
bool BusyPointerShows();
