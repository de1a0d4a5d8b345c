/*
 * Hosts a QCalendarWidget in a PickerPanel as the date picker control. Setters check each property
 * and apply it to the calendar or panel. The panel's OK and Cancel, and the calendar's activation,
 * are forwarded as Accept and Cancel. The event filter watches the panel being shown and hidden: a
 * show with no StartDate set since the last hide moves the calendar to today, and every show gives
 * the calendar the focus.
 */
#include "platform/controls/KrovelCalendar.h"

#include "platform/controls/PickerPanel.h"
#include "platform/controls/VbError.h"

#include <QCalendarWidget>
#include <QEvent>
#include <array>

namespace {

// By DateOrder; month and day are read with one or two digits.
constexpr std::array<const char *, 3> OrderFormats = {"MM/dd/yyyy", "dd/MM/yyyy", "yyyy/MM/dd"};
// Tried in order: two-digit month and day first, then one or two digits.
constexpr std::array<const char *, 2> StartDateFormats = {"yyyy/MM/dd", "yyyy/M/d"};

} // namespace

KrovelCalendar::KrovelCalendar(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_calendar(new QCalendarWidget),
      m_panel(new PickerPanel(containerArea(), m_calendar))
{
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Digits typed on after the key that opened the picker would pick some other date.
    m_calendar->setDateEditEnabled(false);
    m_panel->setFocusProxy(m_calendar);
    connect(m_calendar, &QCalendarWidget::activated, this, &KrovelCalendar::Accept);
    connect(m_panel, &PickerPanel::accepted, this, &KrovelCalendar::Accept);
    connect(m_panel, &PickerPanel::cancelled, this, &KrovelCalendar::Cancel);
    attachWidget(m_panel);
    // Applies the default locale id to the panel, so a control whose LocaleID is never set still
    // names its months and days.
    setLocaleID(m_localeID);
}

void KrovelCalendar::fontChanged()
{
    m_panel->spreadFont();
}

void KrovelCalendar::setLocaleID(qint32 localeID)
{
    m_localeID = localeID;
    m_panel->setLocale(LocaleOfLocaleID(localeID));
}

void KrovelCalendar::setDateOrder(qint32 dateOrder)
{
    // The range is the format table's, so SelectedDate's index into it stays in bounds.
    if (dateOrder < 0 || dateOrder >= static_cast<qint32>(OrderFormats.size()))
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".DateOrder"));
    m_dateOrder = dateOrder;
}

void KrovelCalendar::setStartDate(const QString &startDate)
{
    QDate date;
    for (const char *format : StartDateFormats) {
        // The text is trimmed for reading, but StartDate gives it back as it was set.
        date = QDate::fromString(startDate.trimmed(), QString::fromLatin1(format));
        if (date.isValid())
            break;
    }
    if (!date.isValid())
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".StartDate"));
    m_startDate = startDate;
    // Marks the date as given, so the next show keeps it instead of moving to today.
    m_startDateGiven = true;
    m_calendar->setSelectedDate(date);
    m_calendar->setCurrentPage(date.year(), date.month());
}

bool KrovelCalendar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel && event->type() == QEvent::Show) {
        if (!m_startDateGiven) {
            const QDate today = QDate::currentDate();
            m_calendar->setSelectedDate(today);
            m_calendar->setCurrentPage(today.year(), today.month());
        }
        // The keys go to the picker shown: the arrows choose, Enter takes, Escape cancels.
        m_calendar->setFocus(Qt::OtherFocusReason);
    }
    if (watched == m_panel && event->type() == QEvent::Hide)
        m_startDateGiven = false;
    return Control::eventFilter(watched, event);
}

QString KrovelCalendar::SelectedDate() const
{
    return m_calendar->selectedDate().toString(
        QString::fromLatin1(OrderFormats[static_cast<std::size_t>(m_dateOrder)]));
}
