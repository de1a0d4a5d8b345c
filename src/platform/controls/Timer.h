#pragma once

#include "platform/controls/ControlBase.h"

class ControlContainer;
class QTimer;

// A timer of a form: while its form is loaded, Enabled is true and Interval is above 0, it
// raises Elapsed (the Timer event of the screens, `tmrX_Timer`) every Interval milliseconds,
// counted afresh whenever Enabled or Interval is set. Tests may emit Elapsed directly.
class Timer : public ControlBase
{
    Q_OBJECT

public:
    Timer(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::Timer; }

    // Milliseconds, 0 to 65535; 0 stops the timer.
    qint32 Interval() const { return m_interval; }
    void setInterval(qint32 milliseconds);
    bool Enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Whether the timer is counting now.
    bool isRunning() const;

signals:
    void Elapsed();

private:
    void formLoadedChanged(bool loaded) override;
    void restart();

    QTimer *m_timer;
    qint32 m_interval = 0;
    bool m_enabled = true;
};
