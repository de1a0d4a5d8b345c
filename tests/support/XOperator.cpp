#include "support/XOperator.h"

#include "platform/controls/ControlWidgets.h"
#include "platform/controls/Form.h"
#include "support/XWindowStack.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QProcess>
#include <QWidget>

namespace XOperator {

namespace {

// Long enough for a loaded machine: the server hands the keyboard on once the window it goes to
// is mapped, and a window manager puts a window back in its own time, either of which a slow
// process may reach some while after it asked.
constexpr qint64 PatienceMs = 20000;

} // namespace

bool Xdotool(const QStringList &arguments)
{
    const bool done = QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
    XWindowStack::Settle();
    return done;
}

bool ClickAt(const QPoint &global)
{
    // A move that waits for the pointer to move waits long for one already there.
    if (QCursor::pos() == global)
        return Xdotool({QStringLiteral("click"), QStringLiteral("1")});
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"),
                    QString::number(global.x()), QString::number(global.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

bool ClickOn(const Control &control)
{
    const QWidget *widget = WidgetOf(control);
    return widget && ClickAt(widget->mapToGlobal(widget->rect().center()));
}

bool PressKey(const QString &key)
{
    return Xdotool({QStringLiteral("key"), key});
}

bool Type(const QString &text, int delayMs)
{
    return Xdotool(
        {QStringLiteral("type"), QStringLiteral("--delay"), QString::number(delayMs), text});
}

QString NameOf(const QWidget *window)
{
    for (const Form *form : Forms()) {
        if (WindowOf(*form) == window)
            return form->Name();
    }
    return window ? QString::fromLatin1(window->metaObject()->className()) : QStringLiteral("none");
}

QStringList Stacking()
{
    QStringList names;
    for (const QWidget *window : XWindowStack::ProgramWindowsBottomFirst()) {
        if (window->windowType() != Qt::Popup && window->windowType() != Qt::ToolTip)
            names.append(NameOf(window));
    }
    return names;
}

QString FrontWindow()
{
    const QStringList order = Stacking();
    return order.isEmpty() ? QString() : order.last();
}

QString KeyboardWindow()
{
    return NameOf(XWindowStack::KeyboardWindow());
}

bool SettleUntil(const std::function<bool()> &condition)
{
    QDeadlineTimer patience(PatienceMs);
    while (!condition()) {
        if (patience.hasExpired())
            return false;
        XWindowStack::Settle();
    }
    return true;
}

QString KeyboardWindowOnceItIs(const QString &expected)
{
    QString window;
    SettleUntil([&] {
        window = KeyboardWindow();
        return window == expected;
    });
    return window;
}

} // namespace XOperator
