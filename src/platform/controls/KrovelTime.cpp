/*
 * Hosts a QTimeEdit in a PickerPanel as the time picker control. ClockFormat sets the edit's
 * display pattern, and SelectedTime formats with the same pattern. StartTime is read against a
 * list of patterns and set on the edit. The panel's OK and Cancel are forwarded as Accept and
 * Cancel.
 */
#include "platform/controls/KrovelTime.h"

#include "platform/controls/PickerPanel.h"
#include "platform/controls/VbError.h"

#include <QTimeEdit>
#include <array>

namespace {

// By ClockFormat.
constexpr std::array<const char *, 2> ClockFormats = {"HH:mm:ss", "hh:mm:ss AP"};
// What StartTime takes: hours with one or two digits, with or without seconds, in either clock.
constexpr std::array<const char *, 8> StartTimeFormats = {
    "H:mm:ss", "HH:mm:ss", "h:mm:ss AP", "hh:mm:ss AP", "H:mm", "HH:mm", "h:mm AP", "hh:mm AP"};

} // namespace

KrovelTime::KrovelTime(ControlContainer *container, const QString &name, qint16 index)
    : Control(container, name, index), m_time(new QTimeEdit),
      m_panel(new PickerPanel(containerArea(), m_time))
{
    m_time->setAlignment(Qt::AlignCenter);
    connect(m_panel, &PickerPanel::accepted, this, &KrovelTime::Accept);
    connect(m_panel, &PickerPanel::cancelled, this, &KrovelTime::Cancel);
    attachWidget(m_panel);
    setLocaleID(m_localeID);
    // Applies the default clock format, so the edit shows 24-hour times before any ClockFormat is
    // set.
    setClockFormat(m_clockFormat);
}

void KrovelTime::fontChanged()
{
    m_panel->spreadFont();
}

void KrovelTime::setLocaleID(qint32 localeID)
{
    m_localeID = localeID;
    m_panel->setLocale(LocaleOfLocaleID(localeID));
}

void KrovelTime::setClockFormat(qint32 clockFormat)
{
    if (clockFormat < 0 || clockFormat >= static_cast<qint32>(ClockFormats.size()))
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".ClockFormat"));
    m_clockFormat = clockFormat;
    // AM and PM are written the same in every language, as the times are given back.
    m_time->setLocale(QLocale::c());
    m_time->setDisplayFormat(
        QString::fromLatin1(ClockFormats[static_cast<std::size_t>(clockFormat)]));
}

void KrovelTime::setStartTime(const QString &startTime)
{
    QTime time;
    for (const char *format : StartTimeFormats) {
        // The first pattern that reads the trimmed text wins: "7:05" fails every pattern with
        // seconds or AP and is read by "H:mm" as 07:05:00.
        time = QTime::fromString(startTime.trimmed(), QString::fromLatin1(format));
        if (time.isValid())
            break;
    }
    if (!time.isValid())
        RaiseVbError(VbError::InvalidPropertyValue, Name() + QStringLiteral(".StartTime"));
    // StartTime keeps the text as it was set, untrimmed.
    m_startTime = startTime;
    m_time->setTime(time);
}

QString KrovelTime::SelectedTime() const
{
    // Uses the pattern the edit displays, so 14:30:00 under ClockFormat 1 comes back as "02:30:00"
    // followed by its AM or PM marker.
    return m_time->time().toString(
        QString::fromLatin1(ClockFormats[static_cast<std::size_t>(m_clockFormat)]));
}
