#include "platform/controls/FormLifetime.h"

#include "platform/controls/Form.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>

namespace {

int g_nesting = 0;
bool g_reapScheduled = false;

QList<QPointer<Form>> &graveyard()
{
    static QList<QPointer<Form>> forms;
    return forms;
}

} // namespace

void FormLifetime::bury(Form *form)
{
    graveyard().append(form);
    scheduleReap();
}

FormLifetime::NestedLoop::NestedLoop()
{
    ++g_nesting;
}

FormLifetime::NestedLoop::~NestedLoop()
{
    if (--g_nesting == 0 && !graveyard().isEmpty())
        scheduleReap();
}

void FormLifetime::scheduleReap()
{
    if (g_reapScheduled)
        return;
    g_reapScheduled = true;
    QMetaObject::invokeMethod(qApp, &FormLifetime::reap, Qt::QueuedConnection);
}

void FormLifetime::reap()
{
    g_reapScheduled = false;
    if (g_nesting > 0)
        return;
    const QList<QPointer<Form>> forms = std::exchange(graveyard(), {});
    for (const QPointer<Form> &form : forms) {
        if (form) {
            form->silence();
            delete form.data();
        }
    }
}
