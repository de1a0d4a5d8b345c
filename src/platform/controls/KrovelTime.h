#pragma once

#include "platform/controls/Control.h"

class PickerPanel;
class QTimeEdit;

// The time picker: hours, minutes and seconds with OK and Cancel, shown over a screen while the
// operator picks. ClockFormat 0 shows and gives 24-hour times ("HH:mm:ss"), 1 12-hour times
// ("hh:mm:ss AM"); StartTime is the time it opens on, read in either form; SelectedTime gives
// the chosen time in the clock format. OK raises Accept, Cancel raises Cancel. It has no font
// of its own: its parts show the same font, at the display scale.
class KrovelTime : public Control
{
    Q_OBJECT

public:
    KrovelTime(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::KrovelTime; }
    bool HasFont() const override { return false; }
    StdFont &Font() override { return ControlBase::Font(); }

    qint32 LocaleID() const { return m_localeID; }
    void setLocaleID(qint32 localeID);
    // 0 or 1; another value raises error 380.
    qint32 ClockFormat() const { return m_clockFormat; }
    void setClockFormat(qint32 clockFormat);
    // A text that is not a time of day raises error 380.
    QString StartTime() const { return m_startTime; }
    void setStartTime(const QString &startTime);
    QString SelectedTime() const;

signals:
    void Accept();
    void Cancel();

protected:
    void applyColors() override {}
    void fontChanged() override;

private:
    QTimeEdit *m_time;
    PickerPanel *m_panel;
    qint32 m_localeID = 1033;
    qint32 m_clockFormat = 0;
    QString m_startTime;
};
