#include "platform/services/DateText.h"

#include <array>
#include <cstring>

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
class PatternWriter
{
public:
    explicit PatternWriter(const char *pattern) : m_pattern(pattern) {}

    QString write(int year, int month, int day, int hour, int minute, int second) const
    {
        char16_t text[32];
        qsizetype length = 0;
        const auto digits = [&](int value, int count) {
            for (int at = count - 1; at >= 0; --at, value /= 10)
                text[length + at] = char16_t(u'0' + value % 10);
            length += count;
        };
        for (const char *at = m_pattern; *at;) {
            if (startsWith(at, "yyyy")) {
                digits(year, 4);
                at += 4;
            } else if (startsWith(at, "AP")) {
                text[length++] = hour < 12 ? u'A' : u'P';
                text[length++] = u'M';
                at += 2;
            } else if (const int value = twoDigitField(at, month, day, hour, minute, second);
                       value >= 0) {
                digits(value, 2);
                at += 2;
            } else {
                text[length++] = char16_t(*at++);
            }
        }
        return QString(reinterpret_cast<const QChar *>(text), length);
    }

private:
    static bool startsWith(const char *text, const char *field)
    {
        return std::strncmp(text, field, std::strlen(field)) == 0;
    }

    // -1 where no two-letter field starts.
    static int twoDigitField(const char *at, int month, int day, int hour, int minute, int second)
    {
        const struct
        {
            const char *field;
            int value;
        } fields[] = {{"MM", month},  {"dd", day},    {"HH", hour},
                      {"mm", minute}, {"ss", second}, {"hh", (hour + 11) % 12 + 1}};
        for (const auto &field : fields) {
            if (startsWith(at, field.field))
                return field.value;
        }
        return -1;
    }

    const char *m_pattern;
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
    int year = 0;
    int month = 0;
    int day = 0;
    date.getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return date.toString(QLatin1String(pattern));
    return PatternWriter(pattern).write(year, month, day, 0, 0, 0);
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
    return PatternWriter(TimeWritePatterns[format - 1])
        .write(0, 0, 0, time.hour(), time.minute(), time.second());
}
