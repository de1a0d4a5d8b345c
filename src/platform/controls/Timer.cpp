/*
 * Runs a form's timer on a QTimer: each setter and each change of the form's loaded state goes
 * through restart, which stops the count and starts it afresh only while every condition for
 * counting holds.
 */
#include "platform/controls/Timer.h"

#include "platform/controls/ControlContainer.h"
#include "platform/controls/Form.h"
#include "platform/controls/QuestionHold.h"
#include "platform/controls/VbError.h"

#include <QTimer>

namespace {
constexpr qint32 LongestInterval = 65535;
}

Timer::Timer(ControlContainer *container, const QString &name, qint16 index)
    : ControlBase(container->ContainerForm(), name, index), m_timer(new QTimer(this))
{
    // A question that closes by itself answers from its timer (QuestionHold).
    connect(m_timer, &QTimer::timeout, this, [this] {
        // Held through the handler's whole run and released when the lambda returns.
        const QuestionHold::Answering answering(Parent());
        emit Elapsed();
    });
}

void Timer::setInterval(qint32 milliseconds)
{
    if (milliseconds < 0 || milliseconds > LongestInterval)
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".Interval"));
    m_interval = milliseconds;
    restart();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

bool Timer::isRunning() const
{
    return m_timer->isActive();
}

void Timer::formLoadedChanged(bool loaded)
{
    Q_UNUSED(loaded);
    restart();
}

void Timer::restart()
{
    // Stopping first makes any set, even of an unchanged value, count the interval anew.
    m_timer->stop();
    if (m_enabled && m_interval > 0 && Parent().IsLoaded())
        m_timer->start(m_interval);
}
