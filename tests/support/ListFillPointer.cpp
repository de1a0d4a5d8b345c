/*
 * Records, at each model reset of the list's view, whether the wait cursor is the application's
 * override cursor at that moment. The connection is dropped in the destructor so that no later
 * reset reaches a destroyed recorder.
 */
#include "support/ListFillPointer.h"

#include "platform/controls/ControlWidgets.h"

#include <QAbstractItemView>
#include <QCursor>
#include <QGuiApplication>

ListFillPointer::ListFillPointer(ListView &list)
{
    auto *view = qobject_cast<QAbstractItemView *>(WidgetOf(list));
    m_connection = QObject::connect(view->model(), &QAbstractItemModel::modelReset,
                                    [this] { m_busy.append(BusyPointerShows()); });
}

ListFillPointer::~ListFillPointer()
{
    QObject::disconnect(m_connection);
}

bool BusyPointerShows()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::WaitCursor;
}
