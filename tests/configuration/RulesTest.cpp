/*
 * Table-driven googletest cases for standalone configuration rules, each called directly with a
 * case's inputs and compared with its expected output; no screen or database is involved. They
 * cover KeyFilter's per-mode character filter, RangeRules' validation of the range rows and its
 * unit conversion, SerialPortName's check of a typed port, and TemplateFiles' choice of a factory
 * template path by language. Each case struct has a PrintTo so googletest names a failing case by
 * its inputs or name.
 */
#include "components/ComError.h"
#include "configuration/KeyFilter.h"
#include "configuration/RangeRules.h"
#include "configuration/SerialPortName.h"
#include "configuration/TemplateFiles.h"

#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// One key check: the key code, the filter mode and whether KeyFilter should let it through.
struct KeyCase
{
    qint16 key;
    qint32 mode;
    bool allowed;
};

void PrintTo(const KeyCase &c, std::ostream *out)
{
    *out << "key " << c.key << " in mode " << c.mode;
}

class KeyFilterTest : public testing::TestWithParam<KeyCase>
{};

TEST_P(KeyFilterTest, PassesOnlyTheCharactersOfItsMode)
{
    const KeyCase &key = GetParam();
    EXPECT_EQ(KeyFilter::Allowed(key.key, key.mode), key.allowed)
        << "key " << int(key.key) << " mode " << key.mode;
}

// NumberMode passes backspace, digits and both decimal separators, but not letters, space or
// minus. TextMode passes letters of either case and space, but not punctuation, a code above 127
// or a negative code.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilterTest,
    testing::Values(
        KeyCase{'\b', KeyFilter::NumberMode, true}, KeyCase{'7', KeyFilter::NumberMode, true},
        KeyCase{',', KeyFilter::NumberMode, true}, KeyCase{'.', KeyFilter::NumberMode, true},
        KeyCase{'a', KeyFilter::NumberMode, false}, KeyCase{' ', KeyFilter::NumberMode, false},
        KeyCase{'-', KeyFilter::NumberMode, false}, KeyCase{'Z', KeyFilter::TextMode, true},
        KeyCase{'z', KeyFilter::TextMode, true}, KeyCase{' ', KeyFilter::TextMode, true},
        KeyCase{'-', KeyFilter::TextMode, false}, KeyCase{'/', KeyFilter::TextMode, false},
        KeyCase{'#', KeyFilter::TextMode, false}, KeyCase{'%', KeyFilter::TextMode, false},
        KeyCase{0xE9, KeyFilter::TextMode, false}, KeyCase{-23, KeyFilter::TextMode, false}));

// A row as typed: low, high, low operator; "" blank.
struct RowTyped
{
    const char *low;
    const char *high;
    qint32 lowOperator;
};

// One validation case: the rows typed from row 0, whether Validate should fail, the expected
// failure, and otherwise the canonical lows Validate writes to limits.
struct RangeCase
{
    const char *name;
    QList<RowTyped> rows; // rows from 0; the others blank
    bool failed;
    // Compared field by field with the RangeFailure that Validate returns.
    RangeFailure failure;
    const char *lows; // canonical lows of the rows checked, "|"-joined, when not failed
};

void PrintTo(const RangeCase &c, std::ostream *out)
{
    *out << c.name;
}

// A canonical text with two decimals, refusing what is not a number as the formatter does.
QString TwoDecimals(const QString &sText)
{
    if (!RangeRules::IsNumberText(sText))
        throw ComError(ComError::InvalidValue, QString(), QString());
    // Fixed notation with two decimals: a typed '-1' gives '-1.00', as TypedMinusOneCountsAsBlank
    // expects.
    return QString::number(sText.toDouble(), 'f', 2);
}

class RangeCheckTest : public testing::TestWithParam<RangeCase>
{};

// Fills the rows the case lists, each with the same fourth field 2, and leaves the rest of the
// fixed RangeRowCount array default-built. On failure it compares row, field, select-all flag and
// message text; otherwise it joins limits.low with '|' and compares it with the case's lows.
TEST_P(RangeCheckTest, StopsAtTheFirstRowThatFails)
{
    const RangeCase &check = GetParam();
    std::array<RangeRowInput, RangeRowCount> rows;
    for (qsizetype i = 0; i < check.rows.size(); ++i)
        rows[std::size_t(i)] =
            RangeRowInput{QString::fromLatin1(check.rows[i].low),
                          QString::fromLatin1(check.rows[i].high), check.rows[i].lowOperator, 2};
    RangeLimits limits;
    const std::optional<RangeFailure> failure = RangeRules::Validate(rows, &TwoDecimals, limits);
    ASSERT_EQ(failure.has_value(), check.failed);
    if (failure) {
        EXPECT_EQ(failure->row, check.failure.row);
        EXPECT_EQ(failure->field, check.failure.field);
        EXPECT_EQ(failure->selectAll, check.failure.selectAll);
        EXPECT_EQ(failure->lText, check.failure.lText);
        return;
    }
    QStringList lows;
    for (const QString &low : limits.low)
        lows << low;
    EXPECT_EQ(lows.join(QLatin1Char('|')), QString::fromLatin1(check.lows));
}

// An empty table makes the main range 0 to 0, which fails because high is not above low. Blank
// rows appear as -1 in the lows, while a typed -1 is also taken as blank but formatted as -1.00. A
// missing partner focuses the other box without selecting its text, and text that is not a number
// selects the whole box.
INSTANTIATE_TEST_SUITE_P(
    Rows, RangeCheckTest,
    testing::Values(RangeCase{"EmptyMainRangeBecomesZeroToZeroAndFails",
                              {},
                              true,
                              {0, RangeField::Low, true, RangeRules::HighNotAboveLowText},
                              ""},
                    RangeCase{"EqualLimitsFail",
                              {{"5", "5", 0}},
                              true,
                              {0, RangeField::Low, true, RangeRules::HighNotAboveLowText},
                              ""},
                    RangeCase{"LowOnlyWithOperatorPasses",
                              {{"1", "2", 0}, {"", "", 0}, {"", "", 0}, {"3", "", 3}},
                              false,
                              {},
                              "1.00|-1|-1|3.00|-1|-1|-1"},
                    RangeCase{"LowOnlyWithoutOperatorFocusesTheHighBox",
                              {{"1", "2", 0}, {"", "", 0}, {"", "", 0}, {"3", "", 0}},
                              true,
                              {3, RangeField::High, false, RangeRules::LowWithoutOperatorText},
                              ""},
                    RangeCase{"HighOnlyFocusesTheLowBox",
                              {{"1", "2", 0}, {"", "", 0}, {"", "9", 1}},
                              true,
                              {2, RangeField::Low, false, RangeRules::HighWithoutLowText},
                              ""},
                    RangeCase{"NotANumberSelectsTheHighBoxInWork",
                              {{"1", "2x", 0}},
                              true,
                              {0, RangeField::High, true, RangeRules::NotANumberText},
                              ""},
                    // Row 1 fails before row 2 is looked at, whatever row 2 holds.
                    RangeCase{"FirstFailureWins",
                              {{"1", "2", 0}, {"", "4", 0}, {"x", "", 0}},
                              true,
                              {1, RangeField::Low, false, RangeRules::HighWithoutLowText},
                              ""},
                    RangeCase{"TypedMinusOneCountsAsBlank",
                              {{"1", "2", 0}, {"-1", "-1", 0}},
                              false,
                              {},
                              "1.00|-1.00|-1|-1|-1|-1|-1"}),
    [](const testing::TestParamInfo<RangeCase> &info) { return std::string(info.param.name); });

// Validate also edits its input. A main row with only a high gets low '0', and a low-only row with
// an operator has its high operator cleared to 0, its high limit staying the blank -1.
TEST(RangeCheck, ClearsTheHighOperatorOfALowOnlyRowAndFillsTheMainRange)
{
    std::array<RangeRowInput, RangeRowCount> rows;
    rows[0] = RangeRowInput{QString(), QStringLiteral("4"), 0, 0};
    rows[1] = RangeRowInput{QStringLiteral("2"), QString(), 4, 2};
    RangeLimits limits;
    EXPECT_FALSE(RangeRules::Validate(rows, &TwoDecimals, limits).has_value());
    EXPECT_EQ(rows[0].low, QStringLiteral("0"));
    EXPECT_EQ(rows[1].highOperator, 0);
    EXPECT_EQ(limits.high[1], QStringLiteral("-1"));
}

// Value, conversion direction and factor passed to ConvertUnits, and the expected result.
struct UnitCase
{
    double value;
    qint16 direction;
    double factor;
    double expected;
};

void PrintTo(const UnitCase &c, std::ostream *out)
{
    *out << c.value << " direction " << c.direction << " factor " << c.factor;
}

class UnitConversionTest : public testing::TestWithParam<UnitCase>
{};

TEST_P(UnitConversionTest, MultipliesToShowAndDividesToStore)
{
    const UnitCase &unit = GetParam();
    EXPECT_DOUBLE_EQ(RangeRules::ConvertUnits(unit.value, unit.direction, unit.factor),
                     unit.expected);
}

// Directions 0 and 1 multiply (10 by 2 gives 20) and -1 divides (30 by 2 gives 15). The blank -1
// passes through in both directions, a factor of 0 leaves the value as it is, and -2 divided by 2
// gives -1.
INSTANTIATE_TEST_SUITE_P(Units, UnitConversionTest,
                         testing::Values(UnitCase{10, 0, 2.0, 20}, UnitCase{30, -1, 2.0, 15},
                                         UnitCase{10, 1, 2.0, 20}, UnitCase{-1, 0, 2.0, -1},
                                         UnitCase{-1, -1, 2.0, -1}, UnitCase{7, 0, 0, 7},
                                         UnitCase{7, -1, 0, 7}, UnitCase{-2, -1, 2.0, -1}));

// A typed port name and the message id Check should return, 0 when the name is accepted.
struct PortCase
{
    const char *port;
    qint32 text;
};

void PrintTo(const PortCase &c, std::ostream *out)
{
    *out << "port \"" << c.port << '"';
}

class SerialPortTest : public testing::TestWithParam<PortCase>
{};

TEST_P(SerialPortTest, TakesOnlyCharacterDevicesOfThisComputer)
{
    EXPECT_EQ(SerialPortName::Check(QString::fromLatin1(GetParam().port)), GetParam().text);
}

// Only empty text and /dev/null pass. Bare names, the /dev directory, a path leaving /dev through
// '..' and a relative path are refused as not a device, while absolute paths that do not exist are
// reported missing, whether under /tmp or /dev.
INSTANTIATE_TEST_SUITE_P(
    Ports, SerialPortTest,
    testing::Values(PortCase{"", 0}, PortCase{"/dev/null", 0},
                    PortCase{"COM3", SerialPortName::NotADeviceText},
                    PortCase{"3", SerialPortName::NotADeviceText},
                    PortCase{"/dev/", SerialPortName::NotADeviceText},
                    PortCase{"/dev/../etc/passwd", SerialPortName::NotADeviceText},
                    PortCase{"dev/null", SerialPortName::NotADeviceText},
                    PortCase{"/tmp/ttyNOSUCHPORT9", SerialPortName::MissingText},
                    PortCase{"/dev/ttyNOSUCHPORT9", SerialPortName::MissingText}));

// A language number and the factory template path expected for it.
struct LanguageCase
{
    qint32 language;
    const char *path;
};

void PrintTo(const LanguageCase &c, std::ostream *out)
{
    *out << "language " << c.language;
}

class FactoryCopyTest : public testing::TestWithParam<LanguageCase>
{};

TEST_P(FactoryCopyTest, IsNamedByTheLanguageWithEnglishForAnyOther)
{
    EXPECT_EQ(TemplateFiles::FactoryCopyPath(QStringLiteral("/r/"), GetParam().language),
              QString::fromLatin1(GetParam().path));
}

// 7, 8 and 9 get their own suffix, while 0, 10 and -1 all fall back to English. The folder is
// prefixed exactly as given, trailing slash included.
INSTANTIATE_TEST_SUITE_P(Languages, FactoryCopyTest,
                         testing::Values(LanguageCase{0, "/r/PatientLong_English.rpx"},
                                         LanguageCase{7, "/r/PatientLong_Turkish.rpx"},
                                         LanguageCase{8, "/r/PatientLong_SimplifiedChinese.rpx"},
                                         LanguageCase{9, "/r/PatientLong_Russian.rpx"},
                                         LanguageCase{10, "/r/PatientLong_English.rpx"},
                                         LanguageCase{-1, "/r/PatientLong_English.rpx"}));

} // namespace
