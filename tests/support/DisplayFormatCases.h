#pragma once

#include "platform/store/SqlQuery.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

// The choices of the settings screen's display page and how a moment reads in each: one table
// that the tests of every screen and printout showing dates and times walk, so that none of them
// keeps a form of its own.
struct DisplayFormatCase
{
    const char *name;
    qint32 date;             // Config_DateFormat
    qint32 time;             // Config_TimeFormat
    const char *datePattern; // the date as QDate::toString writes it
    const char *moment;      // the time of FormatMoment
    const char *midnight;
    const char *lastSecond; // 23:59:59

    QString Date(const QDate &date) const { return date.toString(QLatin1String(datePattern)); }
    QString Time() const { return QString::fromLatin1(moment); }
    // The date and the time of FormatMoment, a blank between.
    QString DateTime() const;
};

inline void PrintTo(const DisplayFormatCase &c, std::ostream *out)
{
    *out << c.name;
}

// 31 January 2024, 13:05:09: day and month tell apart, and the afternoon tells the clocks apart.
inline const QDateTime FormatMoment(QDate(2024, 1, 31), QTime(13, 5, 9));

inline QString DisplayFormatCase::DateTime() const
{
    return Date(FormatMoment.date()) + QLatin1Char(' ') + Time();
}

inline const DisplayFormatCase DisplayFormatCases[] = {
    {"MonthFirst24", 1, 1, "MM/dd/yyyy", "13:05:09", "00:00:00", "23:59:59"},
    {"DayFirst24", 2, 1, "dd/MM/yyyy", "13:05:09", "00:00:00", "23:59:59"},
    {"YearFirst12", 3, 2, "yyyy/MM/dd", "01:05:09 PM", "12:00:00 AM", "11:59:59 PM"},
    {"DayFirst12", 2, 2, "dd/MM/yyyy", "01:05:09 PM", "12:00:00 AM", "11:59:59 PM"},
};

inline std::string DisplayFormatCaseName(const testing::TestParamInfo<DisplayFormatCase> &info)
{
    return info.param.name;
}

// A fixture of the tests of a screen or printout, with the display formats of the case chosen
// as the display page saves them.
template <typename Fixture>
class WithDisplayFormats : public Fixture, public testing::WithParamInterface<DisplayFormatCase>
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        SqlQuery(this->database(), QStringLiteral("UPDATE Config SET Config_DateFormat = :date,"
                                                  " Config_TimeFormat = :time"))
            .bind(QStringLiteral(":date"), this->GetParam().date)
            .bind(QStringLiteral(":time"), this->GetParam().time)
            .exec();
    }
};
