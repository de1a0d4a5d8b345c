#include "platform/controls/EventWait.h"

#include "platform/controls/DoEvents.h"
#include "platform/controls/FormLifetime.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <chrono>

void WaitHandlingEvents(qint64 milliseconds)
{
    if (milliseconds <= 0) {
        DoEvents();
        return;
    }
    const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    FormLifetime::NestedLoop nested;
    QEventLoop loop;
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
    // A timer may fire a little before the deadline the monotonic clock keeps: wait again.
    while (!deadline.hasExpired()) {
        wake.start(std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
        loop.exec();
        // Ended from outside while the timer still ran: the program is quitting.
        if (wake.isActive())
            return;
    }
}
