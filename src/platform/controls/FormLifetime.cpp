#include "platform/controls/FormLifetime.h"

#include "platform/controls/Form.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>

namespace {

int g_nesting = 0;
bool g_reapScheduled = false;
// How often ending is tried again while an inner event loop still runs.
constexpr int RetryMs = 50;

struct BuriedForm
{
    QPointer<Form> form;
    // The event-loop level the form was unloaded at: a handler of it may still be running there.
    int loopLevel;
};

QList<BuriedForm> &graveyard()
{
    static QList<BuriedForm> forms;
    return forms;
}

int CurrentLoopLevel()
{
    return QThread::currentThread()->loopLevel();
}

} // namespace

void FormLifetime::bury(Form *form)
{
    graveyard().append({form, CurrentLoopLevel()});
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
    // An event loop of its own that a component runs inside a handler (waiting for an answer)
    // is not marked as nested; a form unloaded below it ends once that loop has returned.
    const int level = CurrentLoopLevel();
    QList<BuriedForm> waiting;
    for (const BuriedForm &buried : std::exchange(graveyard(), {})) {
        if (!buried.form)
            continue;
        if (buried.loopLevel < level) {
            waiting.append(buried);
            continue;
        }
        buried.form->silence();
        delete buried.form.data();
    }
    if (waiting.isEmpty())
        return;
    graveyard() = waiting + graveyard();
    g_reapScheduled = true;
    QTimer::singleShot(RetryMs, qApp, &FormLifetime::reap);
}
