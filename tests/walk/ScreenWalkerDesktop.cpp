// The walk's actions through the X server, on a display of its own: what the window manager does
// to the window with the keyboard, and what the operator and a bar-code scanner type wherever
// the focus is.
#include "ScreenWalker.h"

#include "controls/ControlsTestHelpers.h"
#include "support/KitCodes.h"
#include "support/XOperator.h"
#include "support/XWindowManager.h"
#include "support/XWindowStack.h"

#include <QApplication>
#include <QPointer>
#include <array>

using namespace ControlsTest;

namespace {

// How fast a bar-code scanner types, key after key.
constexpr int ScanDelayMs = 5;

// The program's window that takes the window manager's actions: the one with the keyboard, else
// the front one.
QWidget *WindowWithTheKeyboard()
{
    if (QWidget *window = XWindowStack::KeyboardWindow())
        return window;
    const QList<QWidget *> order = XWindowStack::ProgramWindowsBottomFirst();
    return order.isEmpty() ? nullptr : order.last();
}

// The control that has the focus, as "form.control", or the focused widget's class.
QString Focused()
{
    const QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QStringLiteral("nothing");
    for (const Form *form : Forms()) {
        for (const ControlBase *base : form->Controls()) {
            const auto *control = qobject_cast<const Control *>(base);
            const QWidget *widget = control ? WidgetOf(*control) : nullptr;
            if (widget && (widget == focus || widget->isAncestorOf(focus)))
                return form->Name() + QLatin1Char('.') + control->Name();
        }
    }
    return QString::fromLatin1(focus->metaObject()->className());
}

// A Return, or any key, on a control the walk keeps away from would press it.
bool FocusKeptAway()
{
    return KeptAwayWidget(QApplication::focusWidget());
}

} // namespace

ScreenWalker::Action ScreenWalker::OnDesktop()
{
    const double choice = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    if (choice < 0.35)
        return OnWindowWithTheKeyboard();
    if (choice < 0.65)
        return TypeWhereTheFocusIs();
    const std::array<const char *, 4> keys = {"Tab", "shift+Tab", "Return", "Escape"};
    const QString key = QString::fromLatin1(keys.at(static_cast<std::size_t>(Below(4))));
    return {QStringLiteral("key %1 through the X server, the focus on %2").arg(key, Focused()),
            [key] {
                XOperator::PressKey(FocusKeptAway() ? QStringLiteral("Tab") : key);
                DrainEvents();
            }};
}

// The window manager's close (its key, or a close request as its close box or a task bar
// sends), its minimise or its maximise.
ScreenWalker::Action ScreenWalker::OnWindowWithTheKeyboard()
{
    QPointer<QWidget> window = WindowWithTheKeyboard();
    const QString name = XOperator::NameOf(window);
    if (Chance(0.2))
        return TakenAwayByTheDesktop(window);
    switch (Below(6)) {
    case 0:
    case 1:
        return {QStringLiteral("Alt+F4 on %1").arg(name), [] {
                    XOperator::PressKey(QStringLiteral("alt+F4"));
                    DrainEvents();
                }};
    case 2:
    case 3:
        return {QStringLiteral("the window manager asked to close %1").arg(name), [window] {
                    if (window)
                        XWindowManager::RequestClose(*window);
                    XWindowStack::Settle();
                    DrainEvents();
                }};
    case 4:
        return {QStringLiteral("%1 minimised").arg(name), [window] {
                    if (window)
                        XWindowManager::RequestMinimise(*window);
                    XWindowStack::Settle();
                    DrainEvents();
                }};
    default:
        return {QStringLiteral("%1 maximised").arg(name), [window] {
                    if (window)
                        XWindowManager::RequestMaximise(*window);
                    XWindowStack::Settle();
                    DrainEvents();
                }};
    }
}

// The window destroyed by another client of the X server, as some desktop tools close one, or
// every window hidden by the window manager's "show desktop".
ScreenWalker::Action ScreenWalker::TakenAwayByTheDesktop(QWidget *window)
{
    const auto settle = [] {
        XWindowStack::Settle();
        DrainEvents();
        XWindowStack::Settle();
        DrainEvents();
    };
    if (XWindowManager::Running() && Chance(0.5)) {
        return {QStringLiteral("the window manager showed the desktop"), [settle] {
                    XWindowManager::ShowDesktop();
                    settle();
                }};
    }
    QPointer<QWidget> taken = window;
    return {QStringLiteral("%1 destroyed from outside").arg(XOperator::NameOf(window)),
            [taken, settle] {
                if (taken)
                    XWindowManager::DestroyFromOutside(*taken);
                settle();
            }};
}

// Digits or letters typed by hand, or a kit's bar code read by a scanner, which ends it with
// Enter, into whatever has the focus.
ScreenWalker::Action ScreenWalker::TypeWhereTheFocusIs()
{
    QString text;
    QString what;
    bool bScan = false;
    switch (Below(3)) {
    case 0:
        for (qint64 count = 1 + Below(4); count > 0; --count)
            text += QChar(u'0' + static_cast<char16_t>(Below(10)));
        what = QStringLiteral("digits");
        break;
    case 1: {
        const QString letters =
            QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
        for (qint64 count = 1 + Below(6); count > 0; --count)
            text += letters.at(Below(letters.size()));
        what = QStringLiteral("letters");
        break;
    }
    default: {
        const KitCodeSet codes = CodesFor(KitValues{});
        const std::array<QString, 4> all = {codes.adjustor, codes.kit[0], codes.kit[1],
                                            codes.kit[2]};
        text = all.at(static_cast<std::size_t>(Below(4)));
        what = QStringLiteral("a bar-code scan");
        bScan = true;
        break;
    }
    }
    return {
        QStringLiteral("%1 \"%2\" typed through the X server into %3").arg(what, text, Focused()),
        [text, bScan] {
            if (FocusKeptAway())
                return;
            XOperator::Type(text, bScan ? ScanDelayMs : 30);
            if (bScan && !FocusKeptAway())
                XOperator::PressKey(QStringLiteral("Return"));
            DrainEvents();
        }};
}
