#pragma once

#include <QApplication>
#include <QString>
#include <functional>

class ComError;
class QObject;

// A screen's handler ends its own trail and reports what fails in it. A ComError that still
// escapes one would unwind through Qt's event loop and end the program; these catch it where Qt
// dispatches into the program (an event, with the signals and timers it runs, and a window's
// activation) and hand it to the sink the session sets, with the screen that received it.
namespace HandlerErrors {

// `screen` is the name of the screen whose window or control received the event (or the
// receiver's class name when no screen owns it); `procedure` what ran ("Form_Activate", or the
// event's type).
using Sink =
    std::function<void(const ComError &error, const QString &screen, const QString &procedure)>;

// Without a sink an escaped error is written to the program's log and dropped. Returns the sink
// it replaces.
Sink SetSink(Sink sink);

// Runs the handler; a ComError it raises goes to the sink.
void Guard(QObject *receiver, const QString &procedure, const std::function<void()> &handler);

// The name of the screen that owns the object: a form, one of its controls or a widget inside
// its window.
QString ScreenOf(QObject *receiver);

} // namespace HandlerErrors

// The program's application object: every event Qt delivers runs inside HandlerErrors' guard.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
