/*
 * Checks how a kit's standing is judged. KitExpired compares an expiry date with today.
 * PackKitModeOf turns the registry's record of a lot and the pack's own expiry into a PackKitMode
 * at a given moment. ReportedKitMode and WorseKitMode combine the instrument's reported mode with
 * the registry's, keeping the worse of the two. Every case is judged at the fixed moment Now, so
 * the results do not depend on the clock.
 */
#include "rules/KitStanding.h"

#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2027, 3, 10), QTime(9, 30));

TEST(KitExpiredTest, AKitIsGoodThroughItsExpiryDay)
{
    // A kit counts as expired only when its expiry date is before today, so the expiry day itself
    // is still good.
    EXPECT_FALSE(KitExpired(Now.date(), Now.date()));
    EXPECT_TRUE(KitExpired(Now.date().addDays(-1), Now.date()));
    EXPECT_FALSE(KitExpired(QDate(), Now.date())) << "no known expiry never expires";
}

struct ModeCase
{
    const char *what;
    std::optional<KitLotStanding> registered;
    QDate packExpiration;
    qint32 mode;
};

void PrintTo(const ModeCase &c, std::ostream *out)
{
    *out << c.what;
}

// The later parameters default to null moments and false. Standing(true, date) is therefore a
// registered lot that was never adjusted.
KitLotStanding Standing(bool registered, QDate expiration, QDateTime last = {}, QDateTime due = {},
                        bool failed = false)
{
    return {registered, expiration, last, due, failed};
}

// InDate lies a year after Now, and Yesterday the day before it.
const QDate InDate = Now.date().addYears(1);
const QDate Yesterday = Now.date().addDays(-1);
const QDateTime LastWeek = Now.addDays(-7);

class PackKitModeTest : public testing::TestWithParam<ModeCase>
{};

TEST_P(PackKitModeTest, FollowsTheRegistry)
{
    const ModeCase &c = GetParam();
    EXPECT_EQ(PackKitModeOf(c.registered, c.packExpiration, Now), c.mode) << c.what;
}

// The cases rank Expired over NotRegistered over NeedsAdjustment over Adjusted. When the registry
// has a record of the lot, its expiry is judged, even over an earlier pack expiry; the pack's
// expiry counts only when there is no record. An adjustment due exactly at Now is already needed,
// one due a second later is not, and a failed last adjustment also needs one.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackKitModeTest,
    testing::Values(
        ModeCase{"adjusted, due later",
                 Standing(true, InDate, LastWeek, Now.addSecs(1)),
                 {},
                 PackKitMode::Adjusted},
        ModeCase{
            "adjusted, no due date", Standing(true, InDate, LastWeek), {}, PackKitMode::Adjusted},
        ModeCase{"the lot replaced or deleted", Standing(false, InDate, LastWeek), InDate,
                 PackKitMode::NotRegistered},
        ModeCase{"a lot the registry never held", std::nullopt, InDate, PackKitMode::NotRegistered},
        ModeCase{
            "registered, never adjusted", Standing(true, InDate), {}, PackKitMode::NeedsAdjustment},
        ModeCase{"its adjustment due this moment",
                 Standing(true, InDate, LastWeek, Now),
                 {},
                 PackKitMode::NeedsAdjustment},
        ModeCase{"its last adjustment failed",
                 Standing(true, InDate, LastWeek, {}, true),
                 {},
                 PackKitMode::NeedsAdjustment},
        ModeCase{"expired yesterday, registered and adjusted", Standing(true, Yesterday, LastWeek),
                 InDate, PackKitMode::Expired},
        ModeCase{"expired and replaced: expiry first",
                 Standing(false, Yesterday),
                 {},
                 PackKitMode::Expired},
        ModeCase{"expires today", Standing(true, Now.date(), LastWeek), {}, PackKitMode::Adjusted},
        ModeCase{"a lot the registry never held, its pack expired", std::nullopt, Yesterday,
                 PackKitMode::Expired},
        ModeCase{"the registry's expiry over the pack's", Standing(true, InDate, LastWeek),
                 Yesterday, PackKitMode::Adjusted}));

// The instrument's word on a pack's kit read against today, and the worse of two words.
struct WordCase
{
    const char *what;
    qint32 reportedMode;
    QDate reportedExpiration;
    qint32 registryMode;
    // The mode expected once the two words are combined.
    qint32 shown;
};

void PrintTo(const WordCase &testCase, std::ostream *out)
{
    *out << testCase.what;
}

class ReportedKitModeTest : public testing::TestWithParam<WordCase>
{};

TEST_P(ReportedKitModeTest, TheWorseOfTheInstrumentsWordAndTheRegistrysStands)
{
    const WordCase &c = GetParam();
    // ReportedKitMode turns Adjusted with an expiry before today into Expired. An expiry of today,
    // or none, leaves the mode as given.
    const qint32 reported = ReportedKitMode(c.reportedMode, c.reportedExpiration, Now.date());
    EXPECT_EQ(WorseKitMode(reported, c.registryMode), c.shown);
    // Swapping the two arguments must not change the result.
    EXPECT_EQ(WorseKitMode(c.registryMode, reported), c.shown) << "whichever comes first";
}

// The cases rank Expired over NotRegistered over NeedsAdjustment. The instrument's own mode 17
// falls between NeedsAdjustment and Adjusted, and a mode of 0 also ranks worse than Adjusted.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReportedKitModeTest,
    testing::Values(
        WordCase{"both say adjusted", PackKitMode::Adjusted, InDate, PackKitMode::Adjusted,
                 PackKitMode::Adjusted},
        WordCase{"adjusted by its word, but its expiry was yesterday", PackKitMode::Adjusted,
                 Yesterday, PackKitMode::Adjusted, PackKitMode::Expired},
        WordCase{"adjusted by its word, expiring today", PackKitMode::Adjusted, Now.date(),
                 PackKitMode::Adjusted, PackKitMode::Adjusted},
        WordCase{"adjusted by its word, no expiry given", PackKitMode::Adjusted, QDate(),
                 PackKitMode::Adjusted, PackKitMode::Adjusted},
        WordCase{"the registry holds no such lot", PackKitMode::Adjusted, InDate,
                 PackKitMode::NotRegistered, PackKitMode::NotRegistered},
        WordCase{"the registry's lot never adjusted", PackKitMode::Adjusted, InDate,
                 PackKitMode::NeedsAdjustment, PackKitMode::NeedsAdjustment},
        WordCase{"expired beats not registered", PackKitMode::Expired, InDate,
                 PackKitMode::NotRegistered, PackKitMode::Expired},
        WordCase{"not registered beats in need of adjustment", PackKitMode::NeedsAdjustment, InDate,
                 PackKitMode::NotRegistered, PackKitMode::NotRegistered},
        WordCase{"the instrument's own mode over adjusted", 17, InDate, PackKitMode::Adjusted, 17},
        WordCase{"in need of adjustment over the instrument's own mode", 17, InDate,
                 PackKitMode::NeedsAdjustment, PackKitMode::NeedsAdjustment},
        WordCase{"no mode given is no better than one", 0, InDate, PackKitMode::Adjusted, 0}));

} // namespace
