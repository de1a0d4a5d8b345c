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

// Writes the fields of the patterns above the way QDate and QTime::toString write them, without
// the locale lookups that make those cost more than a long list's other cells together. Only the
// fields the patterns use are known: "hh" is the 12-hour clock, as these patterns use it only
// with "AP"; years outside 0..9999 are left to QDate.
struct PatternFields
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // The value of the two-letter field `letter` stands for; -1 for a letter of no field.
    int twoDigitField(char letter) const
    {
        switch (letter) {
        case 'M':
            return month;
        case 'd':
            return day;
        case 'H':
            return hour;
        case 'h':
            return (hour + 11) % 12 + 1;
        case 'm':
            return minute;
        case 's':
            return second;
        default:
            return -1;
        }
    }

    QString write(const char *pattern) const
    {
        char16_t text[32];
        qsizetype length = 0;
        const auto digits = [&](int value, int count) {
            for (int at = count - 1; at >= 0; --at, value /= 10)
                text[length + at] = char16_t(u'0' + value % 10);
            length += count;
        };
        for (const char *at = pattern; *at;) {
            if (*at == 'y') {
                digits(year, 4);
                at += 4;
            } else if (*at == 'A') {
                text[length++] = hour < 12 ? u'A' : u'P';
                text[length++] = u'M';
                at += 2;
            } else if (const int value = twoDigitField(*at); value >= 0) {
                digits(value, 2);
                at += 2;
            } else {
                text[length++] = char16_t(*at++);
            }
        }
        return QString(reinterpret_cast<const QChar *>(text), length);
    }
};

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
    const char *pattern = DateFormats[format - 1].write;
    PatternFields fields;
    date.getDate(&fields.year, &fields.month, &fields.day);
    if (fields.year < 0 || fields.year > 9999)
        return date.toString(QLatin1String(pattern));
    return fields.write(pattern);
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
    PatternFields fields;
    fields.hour = time.hour();
    fields.minute = time.minute();
    fields.second = time.second();
    return fields.write(TimeWritePatterns[format - 1]);
}
