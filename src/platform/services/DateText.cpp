#include "platform/services/DateText.h"

#include <array>

namespace {

struct DatePatterns
{
    const char *read;
    const char *write;
};

constexpr std::array<DatePatterns, 3> DateFormats = {{
    {"M/d/yyyy", "MM/dd/yyyy"},
    {"d/M/yyyy", "dd/MM/yyyy"},
    {"yyyy/M/d", "yyyy/MM/dd"},
}};

constexpr std::array<const char *, 2> TimeWritePatterns = {"HH:mm:ss", "hh:mm:ss AP"};
constexpr std::array<const char *, 4> TimeReadPatterns = {"H:mm:ss", "H:mm", "h:mm:ss AP",
                                                          "h:mm AP"};

// Years below 1000 come only from a mistyped year ("1/5/0024").
constexpr int FirstYear = 1000;

bool knownDateFormat(qint32 format)
{
    return format >= 1 && format <= qint32(DateFormats.size());
}

} // namespace

std::optional<QDate> ReadDateText(const QString &text, qint32 format)
{
    if (!knownDateFormat(format))
        return std::nullopt;
    const QDate date =
        QDate::fromString(text.trimmed(), QLatin1String(DateFormats[format - 1].read));
    if (!date.isValid() || date.year() < FirstYear)
        return std::nullopt;
    return date;
}

std::optional<QString> WriteDateText(QDate date, qint32 format)
{
    if (!knownDateFormat(format) || !date.isValid())
        return std::nullopt;
    return date.toString(QLatin1String(DateFormats[format - 1].write));
}

std::optional<QTime> ReadTimeText(const QString &text)
{
    const QString trimmed = text.trimmed();
    for (const char *pattern : TimeReadPatterns) {
        const QTime time = QTime::fromString(trimmed, QLatin1String(pattern));
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

std::optional<QString> WriteTimeText(QTime time, qint32 format)
{
    if (format < 1 || format > qint32(TimeWritePatterns.size()) || !time.isValid())
        return std::nullopt;
    return time.toString(QLatin1String(TimeWritePatterns[format - 1]));
}
