/*
 * Handles the waiting events once, inside a FormLifetime::NestedLoop guard.
 */
#include "platform/controls/DoEvents.h"

#include "platform/controls/FormLifetime.h"

#include <QCoreApplication>

void DoEvents()
{
    FormLifetime::NestedLoop nested;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
