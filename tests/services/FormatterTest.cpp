/*
 * Checks the Formatter component's conversions of dates, times, date-times, numbers and doses
 * between numbered format codes, and its reads of the internal form back into values. Each
 * table-driven test builds rows of input, codes and expected text, and runs every row through
 * expectResult. A null expected text makes that row demand the invalid-value error, with a
 * non-empty description, instead of a text. Every formatter comes from formatter(), which
 * registers the service components before asking New for one.
 */
#include <gtest/gtest.h>
#include <limits>

#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "platform/services/RegisterServices.h"

namespace {

// Used as the expected text of a row; being null, it is what expectResult tests for to switch from
// comparing text to expecting the error.
constexpr const char *Invalid = nullptr; // the formatter must raise 0x80040232

std::shared_ptr<Formatter> formatter()
{
    // Registration comes before New in every test, so no test relies on another having registered
    // the components first.
    RegisterServiceComponents();
    return New<Formatter>();
}

// Runs one conversion and compares its text, or checks that it raised the invalid-value error.
template <typename Call>
void expectResult(Call call, const char *expected, const std::string &label)
{
    // Attaches the row's label to every failure raised in this scope, so a failing row of a long
    // table can be told apart.
    SCOPED_TRACE(label);
    if (!expected) {
        try {
            // If the call returns at all the row fails, and the text it produced is shown.
            const QString text = call();
            ADD_FAILURE() << "expected the invalid-value error, got \"" << qPrintable(text) << '"';
        } catch (const ComError &error) {
            // The cast compares only the 32 bits, so the check passes whether number() holds the
            // value as signed or unsigned.
            EXPECT_EQ(static_cast<quint32>(error.number()), 0x80040232u);
            // The error must carry text for the user as well as the number.
            EXPECT_FALSE(error.description().isEmpty());
        }
        return;
    }
    // A call that throws on a row expected to succeed fails the test through gtest's own exception
    // handling.
    EXPECT_EQ(call(), QString::fromUtf8(expected));
}

// One FormatDate row: the value, the code it is read in, the code it is written in, and the
// expected text or Invalid.
struct DateCase
{
    QVariant value;
    qint32 from;
    qint32 to;
    const char *expected;
};

TEST(FormatterTest, FormatDate)
{
    const QDate leapDay(2024, 2, 29);
    // The rows show the codes: 1 is month/day/year, 2 day/month/year, 3 year/month/day, with
    // two-digit day and month and at least four year digits (987 becomes 0987, 12345 stays). Text
    // is read in the from code, may have single-digit parts and outer blanks, and must name a real
    // date: 02/30 and 29 February 2023 are refused. So are two-digit or zero-padded years, dashes,
    // a trailing time, empty or non-date text, an invalid QDate, a plain integer and an empty
    // QVariant. Codes 0 and 4 are refused on either side.
    const DateCase cases[] = {
        {QDate(2024, 1, 31), 1, 1, "01/31/2024"},
        {QDate(2024, 1, 31), 1, 2, "31/01/2024"},
        {QDate(2024, 1, 31), 1, 3, "2024/01/31"},
        {QDateTime(leapDay, QTime(13, 5)), 1, 1, "02/29/2024"},
        {QDate(987, 6, 5), 1, 3, "0987/06/05"},
        {QDate(12345, 6, 5), 1, 2, "05/06/12345"},
        {QStringLiteral("1/5/2024"), 1, 3, "2024/01/05"},
        {QStringLiteral("31/01/2024"), 2, 1, "01/31/2024"},
        {QStringLiteral("2024/1/31"), 3, 2, "31/01/2024"},
        {QStringLiteral(" 12/25/1999 "), 1, 1, "12/25/1999"},
        {QStringLiteral("02/29/2024"), 1, 1, "02/29/2024"},
        // Values that are no date in the given format.
        {QStringLiteral("31/01/2024"), 1, 1, Invalid},
        {QStringLiteral("01/31/2024"), 2, 1, Invalid},
        {QStringLiteral("02/30/2024"), 1, 1, Invalid},
        {QStringLiteral("02/29/2023"), 1, 1, Invalid},
        {QStringLiteral("1/5/24"), 1, 1, Invalid},
        {QStringLiteral("1/5/0024"), 1, 1, Invalid},
        {QStringLiteral("2024-01-05"), 3, 1, Invalid},
        {QStringLiteral("01/05/2024 08:00"), 1, 1, Invalid},
        {QString(), 1, 1, Invalid},
        {QStringLiteral("birthday"), 1, 1, Invalid},
        {QDate(), 1, 1, Invalid},
        {QVariant(20240105), 1, 1, Invalid},
        {QVariant(), 1, 1, Invalid},
        // Unknown format codes.
        {QDate(2024, 1, 31), 1, 4, Invalid},
        {QDate(2024, 1, 31), 1, 0, Invalid},
        {QStringLiteral("1/5/2024"), 0, 1, Invalid},
    };
    // One formatter is built and shared by every row of the table.
    const auto format = formatter();
    // The label joins the value's own toString form with from->to, so a failure names its row.
    for (const DateCase &row : cases)
        expectResult([&] { return format->FormatDate(row.value, row.from, row.to); }, row.expected,
                     row.value.toString().toStdString() + " " + std::to_string(row.from) + "->" +
                         std::to_string(row.to));
}

// One FormatTime row: the value, the target code and the expected text or Invalid.
struct TimeCase
{
    QVariant value;
    qint32 format;
    const char *expected;
};

TEST(FormatterTest, FormatTime)
{
    // Code 1 is 24-hour hh:mm:ss and code 2 is 12-hour with AM/PM, where midnight is 12 AM and
    // noon 12 PM. Text is accepted in either clock, with or without seconds and with lower-case
    // pm, whatever code is asked for: 1:05 pm becomes 13:05:00. Hours past 23, minute 60, 13 with
    // PM, words, empty text, an invalid QTime and codes 0 and 3 are refused.
    const TimeCase cases[] = {
        {QTime(13, 5, 9), 1, "13:05:09"},
        {QTime(13, 5, 9), 2, "01:05:09 PM"},
        {QTime(0, 0, 0), 2, "12:00:00 AM"},
        {QTime(12, 0, 0), 2, "12:00:00 PM"},
        {QTime(0, 0, 1), 1, "00:00:01"},
        {QTime(11, 59, 59), 2, "11:59:59 AM"},
        {QDateTime(QDate(2024, 1, 5), QTime(23, 59, 59)), 1, "23:59:59"},
        {QStringLiteral("12:00:00 AM"), 1, "00:00:00"},
        {QStringLiteral("11:59:59 PM"), 1, "23:59:59"},
        {QStringLiteral("1:05 pm"), 1, "13:05:00"},
        {QStringLiteral("7:30"), 2, "07:30:00 AM"},
        {QStringLiteral("23:59:59"), 2, "11:59:59 PM"},
        {QStringLiteral("25:00:00"), 1, Invalid},
        {QStringLiteral("13:00:00 PM"), 1, Invalid},
        {QStringLiteral("12:60"), 1, Invalid},
        {QStringLiteral("noon"), 1, Invalid},
        {QString(), 1, Invalid},
        {QTime(), 1, Invalid},
        {QTime(8, 0), 3, Invalid},
        {QTime(8, 0), 0, Invalid},
    };
    const auto format = formatter();
    for (const TimeCase &row : cases)
        expectResult([&] { return format->FormatTime(row.value, row.format); }, row.expected,
                     row.value.toString().toStdString() + " fmt " + std::to_string(row.format));
}

// FormatDateTime takes the time, the date, the time code, the date's source code and the date's
// target code, and writes the date first. In the first call, 23:59:59 in code 2 with 12/31/2024
// read as code 1 and written as code 3 gives 2024/12/31 11:59:59 PM.
TEST(FormatterTest, FormatDateTimeAndReadItBack)
{
    const auto format = formatter();
    EXPECT_EQ(format->FormatDateTime(QTime(23, 59, 59), QStringLiteral("12/31/2024"), 2, 1, 3),
              "2024/12/31 11:59:59 PM");
    const QDateTime when(QDate(2024, 1, 5), QTime(8, 0));
    EXPECT_EQ(format->FormatDateTime(when, when, 1, 1, 2), "05/01/2024 08:00:00");

    // The date-range dialog combines its labels into the internal form and reads that back.
    for (const qint32 timeFormat : {1, 2}) {
        // The time is first written as a dialog label in the given code, so the 12-hour pass feeds
        // the text 08:15:30 PM back in.
        const QString labelTime = format->FormatTime(QTime(20, 15, 30), timeFormat);
        // The date is read day first and written as code 1, the month-first form that ReadDateTime
        // accepts, as the refused day-first text below shows.
        const QString internal =
            format->FormatDateTime(labelTime, QStringLiteral("31/12/2024"), timeFormat, 2, 1);
        EXPECT_EQ(format->ReadDateTime(internal), QDateTime(QDate(2024, 12, 31), QTime(20, 15, 30)))
            << qPrintable(internal);
    }
    // A date without a time, a day-first date, a time that is no clock text and an empty string
    // are all refused.
    for (const char *bad : {"12/31/2024", "31/12/2024 08:00:00", "12/31/2024 8 o'clock", ""})
        EXPECT_THROW(format->ReadDateTime(QString::fromLatin1(bad)), ComError) << bad;
    // 31 is no month, so reading the date in code 1 fails although the time is valid.
    EXPECT_THROW(format->FormatDateTime(QTime(8, 0), QStringLiteral("31/12/2024"), 1, 1, 1),
                 ComError);
}

// One FormatNumber row; note the target code comes before the source code, as in the call.
struct NumberCase
{
    const char *text;
    qint32 to;
    qint32 from;
    qint16 decimals;
    qint16 group;
    const char *expected;
};

// Code 1 writes a point for decimals and commas for groups, code 2 the reverse. Decimals -1 keeps
// the fraction as typed, otherwise it is rounded or padded to that many places; group 1 adds
// thousands separators, 0 leaves them out. Leading zeros, a trailing point and a plus sign are
// dropped, a leading point gains a zero, blanks are trimmed and trailing fraction zeros stay, as
// 007.10 gives 7.10.
TEST(FormatterTest, FormatNumber)
{
    // Input groups must follow the source code and hold three digits after the first, so 1,23.4,
    // 1234,567.8 and ,234 are refused. A result that rounds to zero loses its minus sign, as
    // -0.004 gives 0.00, and the 30-digit row must keep every digit. Exponents, spaced or doubled
    // signs, a lone sign or point, empty text, codes 0 and 3 and decimals -2 are refused.
    const NumberCase cases[] = {
        {"1234.5", 2, 1, -1, 0, "1234,5"},
        {"1,234.56", 2, 1, -1, 1, "1.234,56"},
        {"1.234,56", 1, 2, -1, 0, "1234.56"},
        {"1.234,56", 1, 2, -1, 1, "1,234.56"},
        {"1234567.891", 1, 1, 2, 1, "1,234,567.89"},
        {"-1234567", 2, 1, -1, 1, "-1.234.567"},
        {"999", 1, 1, -1, 1, "999"},
        {"34", 1, 1, 1, 0, "34.0"},
        {"007.10", 1, 1, -1, 0, "7.10"},
        {"5.", 1, 1, -1, 0, "5"},
        {".5", 2, 1, -1, 0, "0,5"},
        {"+12,5", 1, 2, -1, 0, "12.5"},
        {" 0 ", 1, 1, -1, 0, "0"},
        // Rounding is decimal and half away from zero, on the digits as typed.
        {"2.675", 1, 1, 2, 0, "2.68"},
        {"2.665", 1, 1, 2, 0, "2.67"},
        {"-2.5", 1, 1, 0, 0, "-3"},
        {"9.999", 1, 1, 2, 0, "10.00"},
        {"-0.004", 1, 1, 2, 0, "0.00"},
        {"12345678901234567890.123456789", 2, 1, -1, 0, "12345678901234567890,123456789"},
        // Texts that are no number in the source format.
        {"1,5", 1, 1, -1, 0, Invalid},
        {"1.5", 1, 2, -1, 0, Invalid},
        {"1,23.4", 1, 1, -1, 0, Invalid},
        {"1234,567.8", 1, 1, -1, 0, Invalid},
        {",234", 1, 1, -1, 0, Invalid},
        {"1.2.3", 1, 1, -1, 0, Invalid},
        {"12a", 1, 1, -1, 0, Invalid},
        {"1e5", 1, 1, -1, 0, Invalid},
        {"- 5", 1, 1, -1, 0, Invalid},
        {"--5", 1, 1, -1, 0, Invalid},
        {"-", 1, 1, -1, 0, Invalid},
        {".", 1, 1, -1, 0, Invalid},
        {"", 1, 1, 1, 0, Invalid},
        // Unknown codes and decimal counts.
        {"1", 1, 3, -1, 0, Invalid},
        {"1", 0, 1, -1, 0, Invalid},
        {"1", 1, 1, -2, 0, Invalid},
    };
    const auto format = formatter();
    for (const NumberCase &row : cases)
        expectResult(
            [&] {
                // fromLatin1 is enough because every row's text is plain ASCII.
                return format->FormatNumber(QString::fromLatin1(row.text), row.to, row.from,
                                            row.decimals, row.group);
            },
            row.expected,
            std::string(row.text) + " " + std::to_string(row.from) + "->" + std::to_string(row.to) +
                " decimals " + std::to_string(row.decimals));
}

// One FormatDose row: a double, the decimal places, the output code and the expected text or
// Invalid.
struct DoseCase
{
    double value;
    qint16 decimals;
    qint32 format;
    const char *expected;
};

TEST(FormatterTest, FormatDose)
{
    // Although the input is a double, 2.675 (stored slightly below 2.675) gives 2.68 and 0.1 + 0.2
    // gives 0.30, so rounding does not follow the binary value's exact digits. -1.25 rounds away
    // from zero to -1,3, while -0.001 rounds to 0.00 without a sign. 1e20 is written out in full;
    // NaN, infinity, negative decimals and code 3 are refused.
    const DoseCase cases[] = {
        {1234.5, 2, 1, "1234.50"},
        {1234.5, 2, 2, "1234,50"},
        {2.675, 2, 1, "2.68"},
        {0.1 + 0.2, 2, 1, "0.30"},
        {-0.001, 2, 1, "0.00"},
        {-1.25, 1, 2, "-1,3"},
        {5, 0, 2, "5"},
        {1e20, 0, 1, "100000000000000000000"},
        {0.000001, 3, 1, "0.000"},
        {std::numeric_limits<double>::quiet_NaN(), 2, 1, Invalid},
        {std::numeric_limits<double>::infinity(), 2, 1, Invalid},
        {1.5, -1, 1, Invalid},
        {1.5, 2, 3, Invalid},
    };
    const auto format = formatter();
    for (const DoseCase &row : cases)
        expectResult([&] { return format->FormatDose(row.value, row.decimals, row.format); },
                     row.expected,
                     std::to_string(row.value) + " decimals " + std::to_string(row.decimals));
}

// ReadDate and ReadNumber accept only the internal form: month-first dates and point decimals with
// optional comma groups.
TEST(FormatterTest, InternalFormReadsBackAsValues)
{
    const auto format = formatter();
    EXPECT_EQ(format->ReadDate(QStringLiteral("02/29/2024")), QDate(2024, 2, 29));
    EXPECT_DOUBLE_EQ(format->ReadNumber(QStringLiteral("1,234.56")), 1234.56);
    EXPECT_DOUBLE_EQ(format->ReadNumber(QStringLiteral("-0.5")), -0.5);
    // An entered value goes to the internal form and back to the same value.
    const QString internal = format->FormatNumber(QStringLiteral("1.234,5"), 1, 2, -1, 0);
    EXPECT_DOUBLE_EQ(format->ReadNumber(internal), 1234.5);

    // A day-first date and a comma-decimal number are refused rather than read another way.
    EXPECT_THROW(format->ReadDate(QStringLiteral("29/02/2024")), ComError);
    EXPECT_THROW(format->ReadNumber(QStringLiteral("1.234,56")), ComError);
    // A 1 followed by 400 zeros is far beyond the largest double, about 1.8e308, so the read must
    // throw rather than return infinity.
    EXPECT_THROW(format->ReadNumber(QStringLiteral("1") + QString(400, QLatin1Char('0'))),
                 ComError);
}

} // namespace
