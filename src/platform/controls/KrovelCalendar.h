#pragma once

#include "platform/controls/Control.h"

#include <QDate>

class PickerPanel;
class QCalendarWidget;

// The date picker: a month calendar with OK and Cancel, shown over a screen while the operator
// picks. LocaleID (a Windows locale id) names the months and days; StartDate, a "yyyy/MM/dd"
// text, is the date it opens on; SelectedDate gives the chosen date in the order of DateOrder
// (0 "MM/dd/yyyy", 1 "dd/MM/yyyy", 2 "yyyy/MM/dd"). OK, or a double click or Enter on a day,
// raises Accept; Cancel raises Cancel. Shown, it takes the keyboard: the arrow and page keys
// move on it, and digits typed into it change nothing. It has no font of its own: its header,
// days and buttons show the same font, at the display scale. Shown without a StartDate given
// since it was last shown, it opens on today, however long ago it was made.
class KrovelCalendar : public Control
{
    Q_OBJECT

public:
    KrovelCalendar(ControlContainer *container, const QString &name, qint16 index = -1);

    ControlKind Kind() const override { return ControlKind::KrovelCalendar; }
    bool HasFont() const override { return false; }
    StdFont &Font() override { return ControlBase::Font(); }

    qint32 LocaleID() const { return m_localeID; }
    void setLocaleID(qint32 localeID);
    // 0 to 2; another value raises error 380.
    qint32 DateOrder() const { return m_dateOrder; }
    void setDateOrder(qint32 dateOrder);
    // A text that is not a "yyyy/MM/dd" date raises error 380.
    QString StartDate() const { return m_startDate; }
    void setStartDate(const QString &startDate);
    QString SelectedDate() const;

signals:
    void Accept();
    void Cancel();

protected:
    // A screen that opens it from a key gives it the focus (SetFocus).
    bool canTakeFocus() const override { return true; }
    void applyColors() override {}
    void fontChanged() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCalendarWidget *m_calendar;
    PickerPanel *m_panel;
    qint32 m_localeID = 1033;
    qint32 m_dateOrder = 0;
    QString m_startDate;
    bool m_startDateGiven = false;
};
