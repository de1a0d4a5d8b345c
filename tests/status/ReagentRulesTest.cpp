/*
 * Checks the reagent screen's status rules without any form. The rules cover the style and text id
 * a panel gets from a wedge's severity and its two kit-lot modes, the colours of each style, the
 * text id of each kit mode, a wedge's sort key and shown name, and the day count until a kit's
 * next adjustment. Each parameterised suite feeds a table of rows through one ReagentRules
 * function and compares the result field by field, so a further rule is covered by adding a row.
 */
#include "status/ReagentRules.h"

#include <gtest/gtest.h>

using namespace ReagentRules;

namespace {

// One row of the precedence table: the severity and the modes of the first and second lot go in,
// and the expected style and text id come out. The what text names the row in failure output.
struct StatusCase
{
    const char *what;
    qint32 severity;
    qint32 firstMode;
    qint32 secondMode;
    Style style;
    qint32 text;
};

// gtest calls this overload to print a failing parameter, so the row shows by its what text rather
// than as raw bytes.
void PrintTo(const StatusCase &c, std::ostream *out)
{
    *out << c.what;
}

class PanelStatusPrecedence : public ::testing::TestWithParam<StatusCase>
{};

TEST_P(PanelStatusPrecedence, FirstMatchingRuleDecides)
{
    const StatusCase &c = GetParam();
    // StatusOf receives both lot modes together, which lets a rule match a mode in either lot.
    const PanelStatus status = StatusOf(c.severity, KitState(c.firstMode, c.secondMode));
    EXPECT_EQ(status.style, c.style) << c.what;
    EXPECT_EQ(status.text, c.text) << c.what;
}

// The rows pit one rule against another: severities 3 and 5 outrank a kit mode, while an expired
// kit (mode 13) outranks severity 200. Modes are weighed across both lots, so first mode 14 with
// second mode 13 still yields the expired text 1335. In these rows, modes 10, 11, 12 and 16 leave
// the result to the severity: severity 1 gives 1125, and severity 7 gives Normal with 0.
INSTANTIATE_TEST_SUITE_P(
    Rules, PanelStatusPrecedence,
    ::testing::Values(
        StatusCase{"severity 5 outranks a kit due", 5, 15, 0, Style::Alarm, 1243},
        StatusCase{"severity 2", 2, 0, 0, Style::Alarm, 366},
        StatusCase{"severity 3 outranks an expired kit", 3, 13, 0, Style::Warning, 1130},
        StatusCase{"severity 4", 4, 0, 0, Style::Warning, 1138},
        StatusCase{"severity 100", 100, 0, 0, Style::Alarm, 1247},
        StatusCase{"expired kit outranks severity 200", 200, 13, 0, Style::Alarm, 1335},
        StatusCase{"expired second lot outranks a not adjusted first", 1, 14, 13, Style::Alarm,
                   1335},
        StatusCase{"kit not adjusted", 0, 14, 15, Style::Alarm, 1338},
        StatusCase{"adjustment due", 1, 0, 15, Style::Warning, 1336},
        StatusCase{"severity 200 alone", 200, 0, 0, Style::Warning, 545},
        StatusCase{"severity 1", 1, 10, 16, Style::Normal, 1125},
        StatusCase{"severity 0 and no kit state", 0, 0, 0, Style::Normal, 0},
        StatusCase{"unknown severity", 7, 11, 12, Style::Normal, 0}));

TEST(PanelStyles, HaveTheirColours)
{
    // Colours are compared as raw numbers; Normal and Empty share their text colour and differ
    // only in the back colour.
    const std::tuple<Style, quint32, quint32> cases[] = {
        {Style::Alarm, 0x0000FF, 0xFFFF00},
        {Style::Warning, 0x80C0FF, 0xC00000},
        {Style::Normal, 0xFFFFFF, 0x80000012},
        {Style::Empty, 0x8000000F, 0x80000012},
    };
    for (const auto &[style, back, text] : cases) {
        EXPECT_EQ(ColorsOf(style).back, back);
        EXPECT_EQ(ColorsOf(style).text, text);
    }
}

TEST(KitStatusTexts, ListedModesOnly)
{
    // Only modes 10 and 13 to 18 have a text. Mode 11, mode 12 and values outside the list, such
    // as 0 and 19, give text id 0.
    const std::pair<qint32, qint32> cases[] = {{10, 48},   {13, 1127}, {14, 1134}, {15, 1246},
                                               {16, 1131}, {17, 1128}, {18, 1121}, {11, 0},
                                               {12, 0},    {0, 0},     {19, 0}};
    for (const auto &[mode, text] : cases)
        EXPECT_EQ(KitStatusText(mode), text) << mode;
}

// A loaded wedge as the sort sees it: its slot position, its test name and its part number, which
// becomes a letter in the name.
struct Wedge
{
    quint8 position;
    const char *test;
    qint16 part;
};

struct SortCase
{
    const char *what;
    std::vector<Wedge> wedges; // in position order
    std::vector<quint8> order;
};

void PrintTo(const SortCase &c, std::ostream *out)
{
    *out << c.what;
}

class ReadingOrder : public ::testing::TestWithParam<SortCase>
{};

TEST_P(ReadingOrder, ByUpperCasedNameThenPosition)
{
    const SortCase &c = GetParam();
    QList<WedgeInfo> sorted;
    // The loop is an insertion sort driven by InsertPlace alone: each name goes in at the index
    // InsertPlace returns for the list built so far. Wedges arrive in position order, so equal
    // keys keep that order only if InsertPlace places a name after its equals.
    for (const Wedge &wedge : c.wedges) {
        const QString name = WedgeName(QString::fromLatin1(wedge.test), wedge.part);
        sorted.insert(InsertPlace(sorted, name), WedgeInfo{wedge.position, name});
    }
    std::vector<quint8> order;
    for (const WedgeInfo &wedge : sorted)
        order.push_back(wedge.Position);
    EXPECT_EQ(order, c.order) << c.what;
}

// Worked example: "abc" with part 1 keys as ABCB, "XYZ" with part 0 as XYZA and "ABC" with part 0
// as ABCA, so positions come out 11, 2, 7. With a blank in the key, "AB B" would precede "ABA A",
// because a blank sorts before letters; without it, ABAA precedes ABB, giving 2 then 1.
INSTANTIATE_TEST_SUITE_P(
    Panels, ReadingOrder,
    ::testing::Values(
        SortCase{"case is ignored", {{2, "abc", 1}, {7, "XYZ", 0}, {11, "ABC", 0}}, {11, 2, 7}},
        SortCase{"equal names keep position order", {{3, "TSH", 0}, {5, "tsh", 0}}, {3, 5}},
        SortCase{"the key has no blank", {{1, "AB", 1}, {2, "ABA", 0}}, {2, 1}},
        SortCase{"digits before letters", {{4, "TA", 0}, {9, "T3", 0}}, {9, 4}},
        SortCase{"part letters order one test",
                 {{6, "FT4", 2}, {8, "FT4", 0}, {1, "FT4", 1}},
                 {8, 1, 6}}));

TEST(Names, SortKeyHasNoBlankShownNameHasOne)
{
    // Part 1 maps to the letter B. The sort key joins test and letter directly, while the shown
    // name puts one blank between them.
    EXPECT_EQ(WedgeName(QStringLiteral("TSH"), 1), QStringLiteral("TSHB"));
    EXPECT_EQ(DisplayName(QStringLiteral("TSH"), 1), QStringLiteral("TSH B"));
}

// A kit's last adjustment and due time, with the text expected from DaysUntilAdjustment; an empty
// text means no count is shown.
struct DaysCase
{
    const char *what;
    QDateTime last;
    QDateTime due;
    const char *days;
};

void PrintTo(const DaysCase &c, std::ostream *out)
{
    *out << c.what;
}

class DaysUntilNextAdjustment : public ::testing::TestWithParam<DaysCase>
{};

TEST_P(DaysUntilNextAdjustment, CountCalendarDays)
{
    const DaysCase &c = GetParam();
    // The result is a string so that "no count" can be told apart from a count of 0.
    EXPECT_EQ(DaysUntilAdjustment(c.last, c.due), QString::fromLatin1(c.days)) << c.what;
}

const QDate March1(2027, 3, 1);

// Days are counted between calendar dates, not in 24-hour spans. From 23:00 to 01:00 next day is
// two hours but crosses one date, giving "1", while 08:00 to 17:00 on the same day gives "0". A
// due time equal to or before the last adjustment, or a null last time, gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Kits, DaysUntilNextAdjustment,
    ::testing::Values(DaysCase{"late evening to early morning", QDateTime(March1, QTime(23, 0)),
                               QDateTime(March1.addDays(1), QTime(1, 0)), "1"},
                      DaysCase{"same day, due later", QDateTime(March1, QTime(8, 0)),
                               QDateTime(March1, QTime(17, 0)), "0"},
                      DaysCase{"a month", QDateTime(March1, QTime(8, 0)),
                               QDateTime(March1.addDays(30), QTime(8, 0)), "30"},
                      DaysCase{"adjusted at the due time", QDateTime(March1, QTime(8, 0)),
                               QDateTime(March1, QTime(8, 0)), ""},
                      DaysCase{"adjusted after the due date",
                               QDateTime(March1.addDays(2), QTime(8, 0)),
                               QDateTime(March1, QTime(8, 0)), ""},
                      // A kit never adjusted has no count of days to show.
                      DaysCase{"never adjusted", QDateTime(), QDateTime(March1, QTime(8, 0)), ""}));

} // namespace
