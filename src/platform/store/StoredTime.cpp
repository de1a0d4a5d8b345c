/*
 * Turns stored time texts into milliseconds since 1970 UTC. Text of exactly the written form is
 * parsed by hand with integer calendar arithmetic; any other text, or one whose fields fail the
 * checks, falls back to QDateTime. StoredTimeReader keeps the last date and its day count, so a
 * run of rows of one day parses only the times.
 */
#include "platform/store/StoredTime.h"

#include <algorithm>

namespace {

// The number of `count` digits at `at`, or -1.
int Digits(QByteArrayView text, qsizetype at, qsizetype count)
{
    // Callers keep at + count within text, since WrittenForm has already checked its length of 24.
    // Any non-digit gives -1, so 2O26 reads as -1.
    int number = 0;
    for (qsizetype index = at; index < at + count; ++index) {
        const char digit = text[index];
        if (digit < '0' || digit > '9')
            return -1;
        number = number * 10 + (digit - '0');
    }
    return number;
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
qint64 DaysFromCivil(qint64 year, int month, int day)
{
    // Counts years from March so the leap day falls last; an era is 400 years of 146097 days. For
    // 1970-01-01: year 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and 4 × 146097
    // + 135080 − 719468 = 0.
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int DaysInMonth(int year, int month)
{
    constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : Days[month - 1];
}

// The days since 1970 of a date written "YYYY-MM-DD", or nothing.
std::optional<qint64> WrittenDate(QByteArrayView text)
{
    if (text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    // Month is checked before DaysInMonth indexes its table; a year below 1 also catches -1 from
    // Digits.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return DaysFromCivil(year, month, day);
}

// The milliseconds into the day of a time written "HH:MM:SS.mmm", or nothing.
std::optional<qint64> WrittenTime(QByteArrayView text)
{
    if (text[2] != ':' || text[5] != ':' || text[8] != '.')
        return std::nullopt;
    const int hour = Digits(text, 0, 2);
    const int minute = Digits(text, 3, 2);
    const int second = Digits(text, 6, 2);
    const int msec = Digits(text, 9, 3);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0)
        return std::nullopt;
    // 08:30:00.000 gives (8 × 60 + 30) × 60 × 1000 = 30600000.
    return ((hour * 60 + minute) * 60 + second) * 1000 + msec;
}

bool WrittenForm(QByteArrayView text)
{
    return text.size() == 24 && text[10] == 'T' && text[23] == 'Z';
}

} // namespace

std::optional<qint64> StoredMsecs(QByteArrayView stored)
{
    if (stored.isEmpty())
        return std::nullopt;
    if (WrittenForm(stored)) {
        const std::optional<qint64> days = WrittenDate(stored.first(10));
        // Characters 11 to 22 are the time between T and Z.
        const std::optional<qint64> time = WrittenTime(stored.sliced(11, 12));
        if (days && time)
            return *days * 86400000 + *time;
    }
    const QDateTime time = QDateTime::fromString(QString::fromUtf8(stored), Qt::ISODateWithMs);
    return time.isValid() ? std::optional(time.toMSecsSinceEpoch()) : std::nullopt;
}

std::optional<qint64> StoredTimeReader::operator()(QByteArrayView stored)
{
    // Times read one after the other are mostly of the same day: its date is worked out once.
    if (WrittenForm(stored) && m_days && stored.first(10) == QByteArrayView(m_date, 10)) {
        if (const std::optional<qint64> time = WrittenTime(stored.sliced(11, 12)))
            return *m_days * 86400000 + *time;
    }
    if (WrittenForm(stored)) {
        // The date is remembered even when it fails to parse; with m_days empty, the fast path
        // above is then skipped for it.
        m_days = WrittenDate(stored.first(10));
        std::copy_n(stored.data(), 10, m_date);
    }
    return StoredMsecs(stored);
}
