#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QPointer>
#include <QSet>

class Form;

// What another client of the X server does to the program's windows that Qt passes on to no
// widget: a window destroyed (some desktop tools close a window so) or unmapped while the program
// shows it and no minimise was asked (a window manager's "show desktop"). A destroyed window is
// made again and answered as the window manager's close; the hidden ones are put back as a
// minimised one is, in their order, the keyboard where it was, and a window manager showing the
// desktop is asked to stop. The errors Qt's own requests on a destroyed window draw are expected,
// not reported.
class ForeignWindowEvents : public QAbstractNativeEventFilter
{
public:
    static ForeignWindowEvents &instance();

    // The program unmaps the window itself (a hide): that unmap is no one else's.
    void ownUnmap(quintptr window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    ForeignWindowEvents();
    void unmapped(quintptr window);
    void mapped(quintptr window);
    void destroyed(quintptr window);
    void putBackHidden();

    QHash<quintptr, int> m_ownUnmaps;
    QSet<quintptr> m_hidden;
    QSet<quintptr> m_destroyed;
    // The windows put back that their window manager has not mapped yet, and the form that had
    // the keyboard when they were hidden.
    QSet<quintptr> m_awaitingMap;
    QPointer<Form> m_keyboardAfter;
    bool m_putBackQueued = false;
};
