/*
 * Posts a Tab key press to whatever object holds the focus, so the focus moves on once the event
 * loop handles the key.
 */
#include "worklist/TabKeyPress.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

void PressTabKey()
{
    // With no focus object nothing is posted; postEvent takes ownership of the event it is given.
    if (QObject *focus = QGuiApplication::focusObject())
        QCoreApplication::postEvent(focus,
                                    new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}
