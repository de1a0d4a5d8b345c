#include "rules/KitStanding.h"

#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2027, 3, 10), QTime(9, 30));

TEST(KitExpiredTest, AKitIsGoodThroughItsExpiryDay)
{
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

KitLotStanding Standing(bool registered, QDate expiration, QDateTime last = {}, QDateTime due = {},
                        bool failed = false)
{
    return {registered, expiration, last, due, failed};
}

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

} // namespace
