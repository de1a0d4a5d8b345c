/*
 * Checks ResultOrder, which is built from a list of ratios, each a numerator and a denominator
 * result ID. It lists a sample's stored results with the lone results first, in stored order. Each
 * ratio follows in its given order as numerator, denominator and a ratio row. Written turns a
 * listing into short tokens, so a whole listing can be compared at once.
 */
#include "rules/ResultOrder.h"

#include <gtest/gtest.h>

namespace {

using Entry = ResultOrder::Entry;

// An entry as "A5" (alone), "N5" / "D5" (member of ratio n), "R0" (ratio 0).
QStringList Written(const QList<Entry> &listing)
{
    QStringList written;
    for (const Entry &entry : listing) {
        // Each role gives one token. A ratio row is written with its index in the ratio list, not
        // with a result ID.
        switch (entry.role) {
        case ResultOrder::Alone:
            written << QStringLiteral("A%1").arg(entry.resultID);
            break;
        case ResultOrder::Numerator:
            written << QStringLiteral("N%1").arg(entry.resultID);
            break;
        case ResultOrder::Denominator:
            written << QStringLiteral("D%1").arg(entry.resultID);
            break;
        case ResultOrder::RatioRow:
            written << QStringLiteral("R%1").arg(entry.ratio);
            break;
        }
    }
    return written;
}

struct OrderCase
{
    const char *name;
    QList<qint32> stored;
    QList<ResultOrder::Ratio> ratios;
    QStringList listing;
};

void PrintTo(const OrderCase &c, std::ostream *out)
{
    *out << c.name;
}

class ResultOrderTable : public testing::TestWithParam<OrderCase>
{};

TEST_P(ResultOrderTable, ResultsAloneComeFirstInStoredOrderThenEachRatioWithItsMembers)
{
    const OrderCase &c = GetParam();
    const ResultOrder order(c.ratios);
    EXPECT_EQ(Written(order.Listing(c.stored)), c.listing);
    // A stored result stands alone exactly when no ratio names it, whether or not the ratio's
    // other member is stored.
    for (const qint32 lResultID : c.stored) {
        const bool bMember = std::any_of(c.ratios.begin(), c.ratios.end(), [&](const auto &r) {
            return r.numerator == lResultID || r.denominator == lResultID;
        });
        EXPECT_EQ(order.StandsAlone(lResultID), !bMember) << lResultID;
    }
}

// RatiosInTheirOrder follows the list as given, so {3, 4} comes before {1, 2}, with rows 0 and 1.
// ASharedMemberWithEachRatio lists result 2 under both of its ratios.
INSTANTIATE_TEST_SUITE_P(
    Samples, ResultOrderTable,
    testing::Values(
        OrderCase{"NoRatio", {3, 1, 2}, {}, {"A3", "A1", "A2"}}, OrderCase{"NoResult", {}, {}, {}},
        // FT4 and FT3 stored before PSA: PSA is listed first, the ratio's members after it.
        OrderCase{"MembersAfterTheRest", {5, 6, 7}, {{6, 5}}, {"A7", "N6", "D5", "R0"}},
        OrderCase{"OnlyMembers", {5, 6}, {{5, 6}}, {"N5", "D6", "R0"}},
        OrderCase{"RatiosInTheirOrder",
                  {1, 2, 3, 4, 9},
                  {{3, 4}, {1, 2}},
                  {"A9", "N3", "D4", "R0", "N1", "D2", "R1"}},
        OrderCase{"ASharedMemberWithEachRatio",
                  {1, 2, 3},
                  {{1, 2}, {3, 2}},
                  {"N1", "D2", "R0", "N3", "D2", "R1"}},
        // A member that is not among the stored results is still named where it belongs.
        OrderCase{"AMissingMember", {1}, {{1, 8}}, {"N1", "D8", "R0"}}),
    [](const testing::TestParamInfo<OrderCase> &info) { return info.param.name; });

} // namespace
