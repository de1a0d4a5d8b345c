/*
 * Writes dates, times and numbers through a Formatter in the formats the collaboration settings
 * store. Where those settings cannot be read, it uses format 1 of each. Invalid dates and times
 * become "".
 */
#include "components/DisplayText.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/WorklistData.h"
#include "rules/NumberText.h"

DisplayFormats DisplayFormats::Current()
{
    try {
        const auto settings = New<CollabFactory>()->GetCollabSettings();
        const DisplayFormats formats{settings->DateFormat(), settings->TimeFormat(),
                                     settings->NumberFormat()};
        // The settings are closed once read. A ComError from creating or reading them falls to the
        // catch and gives the default formats.
        settings->Close();
        return formats;
    } catch (const ComError &) {
        return {};
    }
}

DisplayText::DisplayText() : DisplayText(DisplayFormats::Current(), New<Formatter>()) {}

DisplayText::DisplayText(const DisplayFormats &formats, std::shared_ptr<const Formatter> formatter)
    : m_formats(formats), m_formatter(std::move(formatter))
{}

QString DisplayText::Date(const QDate &date) const
{
    return date.isValid() ? m_formatter->FormatDate(date, 1, m_formats.date) : QString();
}

QString DisplayText::Time(const QTime &time) const
{
    return time.isValid() ? m_formatter->FormatTime(time, m_formats.time) : QString();
}

QString DisplayText::DateTime(const QDateTime &dateTime) const
{
    // The same value serves as both the date and the time argument.
    return dateTime.isValid()
               ? m_formatter->FormatDateTime(dateTime, dateTime, m_formats.time, 1, m_formats.date)
               : QString();
}

QString DisplayText::Number(double value, qint16 decimals) const
{
    if (decimals >= 0)
        return m_formatter->FormatDose(value, decimals, m_formats.number);
    // A negative decimals count formats the value's shortest decimal text, so 0.1 stays "0.1".
    // Where either conversion gives nothing, the result is "".
    const std::optional<DecimalText> own = DecimalOfDouble(value);
    const std::optional<QString> plain = own ? WriteNumberText(*own, 1, false) : std::nullopt;
    return plain ? m_formatter->FormatNumber(*plain, m_formats.number, 1, -1, 0) : QString();
}
