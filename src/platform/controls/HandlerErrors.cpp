/*
 * Catches a ComError thrown by program code where Qt calls into it and sends each one, with the
 * owning screen's name and the procedure, to a sink that can be replaced, or to the log. Guard
 * wraps one handler; GuardedApplication wraps every event dispatch and throws a caught error again
 * inside Guard, so both paths reach Deliver.
 */
#include "platform/controls/HandlerErrors.h"

#include "components/ComError.h"
#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"

#include <QEvent>
#include <QMetaEnum>
#include <QWidget>
#include <QtDebug>
#include <utility>

namespace HandlerErrors {

namespace {

Sink &CurrentSink()
{
    // One sink for the whole process, empty until SetSink puts one in.
    static Sink sink;
    return sink;
}

void Deliver(const ComError &error, QObject *receiver, const QString &procedure)
{
    const QString screen = ScreenOf(receiver);
    if (CurrentSink()) {
        CurrentSink()(error, screen, procedure);
        return;
    }
    qWarning().noquote() << QStringLiteral("%1 (%2) in %3::%4: %5")
                                .arg(error.number())
                                .arg(error.source(), screen, procedure, error.description());
}

} // namespace

Sink SetSink(Sink sink)
{
    return std::exchange(CurrentSink(), std::move(sink));
}

void Guard(QObject *receiver, const QString &procedure, const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const ComError &error) {
        Deliver(error, receiver, procedure);
    }
}

QString ScreenOf(QObject *receiver)
{
    // First walks the parent chain to a Form; failing that, a widget's top-level window is matched
    // against each form's window, and last the class name is used.
    for (QObject *object = receiver; object; object = object->parent()) {
        if (const Form *form = qobject_cast<const Form *>(object))
            return form->Name();
    }
    if (const QWidget *widget = qobject_cast<const QWidget *>(receiver)) {
        const QWidget *window = widget->window();
        for (Form *form : Forms()) {
            if (WindowOf(*form) == window)
                return form->Name();
        }
    }
    return receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QString();
}

} // namespace HandlerErrors

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ComError &error) {
        const QMetaEnum types = QMetaEnum::fromType<QEvent::Type>();
        const char *type = types.valueToKey(event->type());
        // Throwing again inside Guard hands the error to Deliver with the event type's name, such
        // as MouseButtonPress, as the procedure; true marks the event handled.
        HandlerErrors::Guard(receiver, type ? QString::fromLatin1(type) : QStringLiteral("event"),
                             [&error] { throw error; });
        return true;
    }
}
