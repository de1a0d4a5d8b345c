#include "platform/instrument/PackStanding.h"

#include "components/KitClock.h"
#include "platform/instrument/InstrumentMessage.h"

#include <gtest/gtest.h>

namespace {

const QDateTime Now(QDate(2026, 12, 16), QTime(10, 0));
const QDate Yesterday = Now.date().addDays(-1);
const QDate NextYear = Now.date().addYears(1);
const QDateTime LastWeek = Now.addDays(-7);
const QDateTime InAWeek = Now.addDays(7);
const QString TshPack = QStringLiteral("REAGENT 1 TEST=3 NAME=TSH COLOR=0x8080FF "
                                       "LOT1=4711/201/101/241");

QString KitLine(const QString &sFields)
{
    return QStringLiteral("KIT 4711 ") + sFields;
}

void Apply(InstrumentModel &model, const QStringList &lines)
{
    for (const QString &line : lines)
        model.Apply(InstrumentMessage::Parse(line));
}

KitLotStanding Standing(bool registered, QDate expiration, QDateTime last = {}, QDateTime due = {})
{
    return {registered, expiration, last, due, false};
}

// The kits' clock stands at Now unless a test moves it.
class PackStandingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KitClock::Set([this] { return m_now; });
    }
    void TearDown() override { KitClock::Set({}); }

    // A registry holding only what the test puts in, read afresh at each use.
    PackStanding::RegistryReader Registry()
    {
        return [this]() -> std::optional<QList<RegistryKitLot>> {
            return m_registry;
        };
    }

    QDateTime m_now = Now;
    QList<RegistryKitLot> m_registry;
};

// What the instrument said of its TSH pack's kit, what the registry holds of TSH lot 241, and
// what the screens are to show.
struct StandingCase
{
    const char *name;
    QString kitLine; // "" the instrument never told the kit
    std::optional<KitLotStanding> registered;
    qint32 mode;
    QDate expiry;
    QDateTime lastAdjustment;
};

void PrintTo(const StandingCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class PackKitStandingTest : public PackStandingTest,
                            public testing::WithParamInterface<StandingCase>
{};

TEST_P(PackKitStandingTest, TheInstrumentsWordIsReadAgainstTheRegistry)
{
    const StandingCase &c = GetParam();
    if (c.registered)
        m_registry.append({QStringLiteral("TSH"), 241, *c.registered});
    m_registry.append({QStringLiteral("FT4"), 241, Standing(true, NextYear, LastWeek)});
    InstrumentModel model;
    Apply(model, {TshPack});
    if (!c.kitLine.isEmpty())
        Apply(model, {c.kitLine});

    const std::optional<KitStatusRecord> kit = PackStanding(Registry()).Kit(model, 4711);

    ASSERT_TRUE(kit.has_value());
    EXPECT_EQ(kit->KitID, 4711);
    EXPECT_EQ(kit->StatusMode, c.mode);
    EXPECT_EQ(kit->KitExpiration.date(), c.expiry);
    EXPECT_EQ(kit->LastAdjustment, c.lastAdjustment);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PackKitStandingTest,
    testing::Values(
        StandingCase{"BothSayAdjusted", KitLine("MODE=10 EXP=2027-12-16 LASTADJ=2026-12-01"),
                     Standing(true, NextYear, LastWeek, InAWeek), PackKitMode::Adjusted, NextYear,
                     LastWeek},
        StandingCase{"ExpiredByTheInstrumentsDate",
                     KitLine("MODE=10 EXP=" + Yesterday.toString(Qt::ISODate)),
                     Standing(true, NextYear, LastWeek), PackKitMode::Expired, Yesterday, LastWeek},
        StandingCase{"ExpiredByTheRegistrysDate", KitLine("MODE=10 EXP=2027-12-16"),
                     Standing(true, Yesterday, LastWeek), PackKitMode::Expired, Yesterday,
                     LastWeek},
        StandingCase{"ALotTheRegistryNeverHeld",
                     KitLine("MODE=10 EXP=2027-12-16 LASTADJ=2026-12-01"), std::nullopt,
                     PackKitMode::NotRegistered, NextYear, QDateTime(QDate(2026, 12, 1), QTime())},
        StandingCase{"ALotReplaced", KitLine("MODE=10 EXP=2027-12-16"),
                     Standing(false, NextYear, LastWeek), PackKitMode::NotRegistered, NextYear,
                     LastWeek},
        StandingCase{"NeverAdjusted", KitLine("MODE=10 EXP=2027-12-16 LASTADJ=2026-12-01"),
                     Standing(true, NextYear), PackKitMode::NeedsAdjustment, NextYear, QDateTime()},
        StandingCase{"ItsAdjustmentDue", KitLine("MODE=10 EXP=2027-12-16"),
                     Standing(true, NextYear, LastWeek, Now.addSecs(-60)),
                     PackKitMode::NeedsAdjustment, NextYear, LastWeek},
        StandingCase{
            "TheInstrumentsWorseWord", KitLine("MODE=15 EXP=2027-12-16 LASTADJ=2026-11-01"),
            Standing(true, NextYear, LastWeek), PackKitMode::NeedsAdjustment, NextYear, LastWeek},
        StandingCase{"TheInstrumentsOwnMode", KitLine("MODE=17 EXP=2027-12-16"),
                     Standing(true, NextYear, LastWeek), 17, NextYear, LastWeek},
        StandingCase{"AKitTheInstrumentNeverTold", QString(), Standing(true, NextYear, LastWeek),
                     PackKitMode::Adjusted, NextYear, LastWeek}),
    [](const testing::TestParamInfo<StandingCase> &info) { return info.param.name; });

// Without a registry (no store), or with one that cannot be read now, the instrument's word
// stands; an expiry before today still counts.
TEST_F(PackStandingTest, WithoutARegistryTheInstrumentsWordStandsItsExpiryReadAgainstToday)
{
    InstrumentModel model;
    Apply(model, {TshPack, KitLine("MODE=10 EXP=" + Yesterday.toString(Qt::ISODate)),
                  "KIT 4712 MODE=14 EXP=2027-12-16"});
    const PackStanding none([] { return std::nullopt; });
    const PackStanding unreadable([]() -> std::optional<QList<RegistryKitLot>> {
        throw ComError(ComError::InvalidValue, QStringLiteral("Store"), QStringLiteral("gone"));
    });
    for (const PackStanding *standing : {&none, &unreadable}) {
        EXPECT_EQ(standing->Kit(model, 4711)->StatusMode, PackKitMode::Expired);
        EXPECT_EQ(standing->Kit(model, 4712)->StatusMode, PackKitMode::NotRegistered);
        EXPECT_FALSE(standing->Kit(model, 4713).has_value()) << "never told, in no pack";
    }
    m_registry.append({QStringLiteral("TSH"), 241, Standing(true, NextYear, LastWeek)});
    EXPECT_FALSE(PackStanding(Registry()).Kit(model, 4713).has_value())
        << "a kit no pack holds is of no lot the registry could judge";
}

// Judged again, a pack's kit is announced when the registry or the day changed what it shows,
// and not for what the instrument's own word changed: that word was announced as it came.
TEST_F(PackStandingTest, TheRegistryAndTheDayChangingWhatAKitShowsIsTold)
{
    m_registry = {{QStringLiteral("TSH"), 241, Standing(true, Now.date(), LastWeek)}};
    InstrumentModel model;
    Apply(model, {TshPack, KitLine("MODE=10")});
    PackStanding standing(Registry());
    EXPECT_FALSE(standing.Rejudge(model)) << "the first judgement takes note only";
    EXPECT_FALSE(standing.Rejudge(model));

    Apply(model, {KitLine("MODE=15")});
    EXPECT_FALSE(standing.Rejudge(model)) << "the instrument's word alone";

    m_registry[0].Standing.Registered = false;
    EXPECT_TRUE(standing.Rejudge(model)) << "replaced on the kits screen";
    EXPECT_EQ(standing.Kit(model, 4711)->StatusMode, PackKitMode::NotRegistered);
    EXPECT_FALSE(standing.Rejudge(model));

    m_now = QDateTime(Now.date().addDays(1), QTime(0, 0, 1));
    EXPECT_TRUE(standing.Rejudge(model)) << "midnight: it expired";
    EXPECT_EQ(standing.Kit(model, 4711)->StatusMode, PackKitMode::Expired);
    EXPECT_FALSE(standing.Rejudge(model));
}

// A kit shown while the registry could not be read (another program held it locked) shows the
// instrument's word; the screens are told to look again once it can be read.
TEST_F(PackStandingTest, AKitShownWhileTheRegistryWasUnreadableIsToldAgainOnceItIsRead)
{
    m_registry = {{QStringLiteral("TSH"), 241, Standing(false, NextYear, LastWeek)}};
    bool locked = false;
    PackStanding standing([&]() -> std::optional<QList<RegistryKitLot>> {
        if (locked)
            throw ComError(ComError::InvalidValue, QStringLiteral("Store"), QStringLiteral("busy"));
        return m_registry;
    });
    InstrumentModel model;
    Apply(model, {TshPack, KitLine("MODE=10")});
    standing.Rejudge(model);

    locked = true;
    EXPECT_EQ(standing.Kit(model, 4711)->StatusMode, PackKitMode::Adjusted);
    EXPECT_FALSE(standing.Rejudge(model)) << "still locked";
    locked = false;
    EXPECT_TRUE(standing.Rejudge(model));
    EXPECT_EQ(standing.Kit(model, 4711)->StatusMode, PackKitMode::NotRegistered);
    EXPECT_FALSE(standing.Rejudge(model));
}

// The registry read by the reader given, changed by nothing else: a pack of a lot whose
// standing did not change is not announced however the registry's other lots change.
TEST_F(PackStandingTest, ALotThePacksAreNotOfChangesNothingShown)
{
    m_registry = {{QStringLiteral("TSH"), 241, Standing(true, NextYear, LastWeek)},
                  {QStringLiteral("TSH"), 242, Standing(true, NextYear, LastWeek)}};
    InstrumentModel model;
    Apply(model, {TshPack, KitLine("MODE=10")});
    PackStanding standing(Registry());
    standing.Rejudge(model);
    m_registry[1].Standing.Registered = false;
    EXPECT_FALSE(standing.Rejudge(model));
}

} // namespace
