/*
 * Seeds the QC and adjustment state from two constant tables keyed by test name. SeedQC gives each
 * test's rule scheme and three levels of control targets, and SeedKits gives each kit lot's curve,
 * limits and adjustment interval. Control seeding inserts QCLevels and QCRules rows, while kit
 * seeding only updates KitLots and Adjustors rows that already exist. Every statement finds its
 * rows through Tests_Name, so a name with no Tests row writes nothing.
 */
#include "platform/store/run/RunJudgementSeed.h"

#include "platform/store/SqlQuery.h"

#include <QDateTime>
#include <algorithm>

// Part of a released migration: tables and columns are spelt out.

namespace {

// Every seeded level's limits are mean ∓ 3 SD, and the level keeps 3 as its multiplier.
constexpr double SeedSDMultiplier = 3;
constexpr qint32 SeedControlLevelCount = 3;

// Each seeded test's rule scheme and control targets, levels 1 to 3 (the control lot that
// controls the test holds three levels). The schemes differ so that each kind of rule runs.
struct SeedTestQC
{
    const char *test;
    // 0 to 3, as QCRules_QCRule allows; 0 leaves the test's levels out of QC and its rule state at
    // 0.
    qint32 scheme;
    qint32 numControls;
    double mean[SeedControlLevelCount];
    double sd[SeedControlLevelCount];
};

// Every scheme value from 0 to 3 occurs, and AFP's 0 makes it the only test left out of QC.
const SeedTestQC SeedQC[] = {
    {"TSH", 2, 2, {0.45, 4.8, 18.5}, {0.03, 0.25, 0.95}},
    {"FT4", 3, 3, {0.65, 1.45, 3.9}, {0.04, 0.08, 0.22}},
    {"FT3", 1, 2, {2.1, 4.6, 11.8}, {0.15, 0.28, 0.7}},
    {"PSA", 2, 2, {0.9, 4.2, 24.0}, {0.06, 0.22, 1.3}},
    {"CEA", 3, 4, {2.4, 9.5, 38.0}, {0.16, 0.55, 2.1}},
    {"AFP", 0, 2, {6.5, 42.0, 180.0}, {0.4, 2.4, 10.5}},
    {"FER", 1, 2, {28.0, 140.0, 520.0}, {1.8, 8.0, 30.0}},
    {"B12", 3, 6, {220.0, 480.0, 1150.0}, {14.0, 28.0, 70.0}},
};

// Each seeded kit lot: expiry, adjustment interval, the values of its two adjustor levels, the
// expected curve (CPS = slope × value + intercept), the current curve's slope as a share of the
// expected one, and when it was last adjusted.
struct SeedKit
{
    const char *test;
    const char *expiration;
    qint32 adjustmentDays;
    double lowValue;
    double highValue;
    double slope;
    double intercept;
    double curveShare;
    const char *lastAdjustment;
};

// Each curveShare lies between 0.96 and 1.04, inside the 0.8 to 1.2 slope window, so every seeded
// kit starts with a current curve its limits accept.
const SeedKit SeedKits[] = {
    {"TSH", "2027-11-30", 28, 0.5, 40.0, 12000, 600, 1.02, "2026-12-03T07:42:00.000Z"},
    {"FT4", "2027-10-31", 14, 0.5, 6.0, 85000, 900, 0.98, "2026-12-08T07:55:00.000Z"},
    {"FT3", "2027-12-31", 14, 1.5, 20.0, 21000, 800, 1.01, "2026-12-08T08:03:00.000Z"},
    {"PSA", "2028-01-31", 28, 0.8, 60.0, 8200, 500, 0.97, "2026-11-27T09:10:00.000Z"},
    {"CEA", "2027-12-15", 28, 1.5, 80.0, 6400, 700, 1.03, "2026-11-30T09:22:00.000Z"},
    {"AFP", "2028-02-29", 28, 5.0, 400.0, 1250, 650, 0.99, "2026-12-01T10:05:00.000Z"},
    {"FER", "2027-11-15", 14, 15.0, 1200.0, 420, 900, 1.04, "2026-12-10T07:30:00.000Z"},
    {"B12", "2027-10-15", 14, 150.0, 1800.0, 260, 1000, 0.96, "2026-12-09T07:48:00.000Z"},
};

// An adjustment passes with a slope within a fifth of the expected one, an intercept within
// this many CPS of 0 and replicates within this CV.
constexpr double SeedSlopeWindow = 0.2;
constexpr double SeedInterceptLimit = 2500;
constexpr double SeedCVLimit = 8;
constexpr qint32 SeedMinReplicates = 2;
// Written as every seeded lot's KitLots_StatusMode.
constexpr qint32 KitAdjusted = 10;
// QCRules_QCState of every test whose scheme is not 0.
constexpr qint32 QCStateChosen = 2;

void SeedControlTargets(const Database &database)
{
    // Inserts one level row for each TestsControls link of the named test. A test linked to
    // several controls gets each level once per link, and a test with no link gets none.
    SqlQuery level(database,
                   QStringLiteral("INSERT INTO QCLevels (QCLevels_TstCtlID, QCLevels_LevelNum,"
                                  " QCLevels_Mean, QCLevels_SD, QCLevels_LowLimit,"
                                  " QCLevels_HighLimit, QCLevels_SDMultiplier, QCLevels_UseForQC)"
                                  " SELECT TstCtl_ID, :level, :mean, :sd, :low, :high,"
                                  " :multiplier, :useForQC"
                                  " FROM TestsControls JOIN Tests ON Tests_ID = TstCtl_TestsID"
                                  " WHERE Tests_Name = :test"));
    // One rule row per named test, with assay type 1.
    SqlQuery rule(database, QStringLiteral("INSERT INTO QCRules (QCRules_TestsID,"
                                           " QCRules_AssayType, QCRules_QCRule,"
                                           " QCRules_NumControls, QCRules_QCState)"
                                           " SELECT Tests_ID, 1, :scheme, :count, :state"
                                           " FROM Tests WHERE Tests_Name = :test"));
    for (const SeedTestQC &seed : SeedQC) {
        const QString test = QString::fromLatin1(seed.test);
        for (qint32 index = 0; index < SeedControlLevelCount; ++index) {
            // For FT3 level 2, the spread is 3 × 0.28 = 0.84, giving a low limit of 4.6 − 0.84 =
            // 3.76 and a high limit of 5.44. Both are the binary values
            // WriteControlLimitsInDecimal looks for.
            const double spread = SeedSDMultiplier * seed.sd[index];
            // A negative low limit would be clamped to 0, but no seeded level reaches that; the
            // lowest is TSH level 1 at 0.45 − 0.09 = 0.36.
            level.bind(QStringLiteral(":test"), test)
                .bind(QStringLiteral(":level"), index + 1)
                .bind(QStringLiteral(":mean"), seed.mean[index])
                .bind(QStringLiteral(":sd"), seed.sd[index])
                .bind(QStringLiteral(":low"), std::max(0.0, seed.mean[index] - spread))
                .bind(QStringLiteral(":high"), seed.mean[index] + spread)
                .bind(QStringLiteral(":multiplier"), SeedSDMultiplier)
                .bind(QStringLiteral(":useForQC"), seed.scheme != 0)
                .exec();
        }
        // Scheme 0 also gets a rule row, with state 0, so every seeded test has one.
        rule.bind(QStringLiteral(":test"), test)
            .bind(QStringLiteral(":scheme"), seed.scheme)
            .bind(QStringLiteral(":count"), seed.numControls)
            .bind(QStringLiteral(":state"), seed.scheme != 0 ? QCStateChosen : 0)
            .exec();
    }
}

void SeedKitLots(const Database &database)
{
    // Every kit lot of the named test receives the same values; for an unknown name the subquery
    // yields NULL and matches no lot.
    SqlQuery kit(database,
                 QStringLiteral("UPDATE KitLots SET KitLots_Expiration = :expiration,"
                                " KitLots_StatusMode = :status, KitLots_LastAdjustment = :last,"
                                " KitLots_AdjustmentDue = :due, KitLots_AdjustmentDays = :days,"
                                " KitLots_Slope = :slope, KitLots_Intercept = :intercept,"
                                " KitLots_SlopeLimitLow = :slopeLow,"
                                " KitLots_SlopeLimitHigh = :slopeHigh,"
                                " KitLots_InterceptLimit = :interceptLimit,"
                                " KitLots_CVLimit = :cvLimit, KitLots_MinReplicates = :replicates"
                                " WHERE KitLots_TestsID = (SELECT Tests_ID FROM Tests"
                                " WHERE Tests_Name = :test)"));
    // Sets the adjustor of the given level on every kit lot of the named test.
    SqlQuery adjustor(database,
                      QStringLiteral("UPDATE Adjustors SET Adjustors_TargetValue = :value,"
                                     " Adjustors_TargetCPS = :cps"
                                     " WHERE Adjustors_Level = :level AND Adjustors_KitLotsID IN"
                                     " (SELECT KitLots_ID FROM KitLots JOIN Tests"
                                     " ON Tests_ID = KitLots_TestsID WHERE Tests_Name = :test)"));
    for (const SeedKit &seed : SeedKits) {
        const QString test = QString::fromLatin1(seed.test);
        // Parsed and written back through Qt's ISO format, so the last and due times share one
        // text form. The due time is the last time plus the lot's interval of 14 or 28 days.
        const QDateTime last =
            QDateTime::fromString(QString::fromLatin1(seed.lastAdjustment), Qt::ISODateWithMs);
        // The current slope is the expected one scaled by curveShare, while the limits surround
        // the expected slope: TSH gets 12000 × 1.02 = 12240 against limits of 9600 to 14400.
        kit.bind(QStringLiteral(":test"), test)
            .bind(QStringLiteral(":expiration"), QString::fromLatin1(seed.expiration))
            .bind(QStringLiteral(":status"), KitAdjusted)
            .bind(QStringLiteral(":last"), last.toString(Qt::ISODateWithMs))
            .bind(QStringLiteral(":due"),
                  last.addDays(seed.adjustmentDays).toString(Qt::ISODateWithMs))
            .bind(QStringLiteral(":days"), seed.adjustmentDays)
            .bind(QStringLiteral(":slope"), seed.slope * seed.curveShare)
            .bind(QStringLiteral(":intercept"), seed.intercept)
            .bind(QStringLiteral(":slopeLow"), seed.slope * (1 - SeedSlopeWindow))
            .bind(QStringLiteral(":slopeHigh"), seed.slope * (1 + SeedSlopeWindow))
            .bind(QStringLiteral(":interceptLimit"), SeedInterceptLimit)
            .bind(QStringLiteral(":cvLimit"), SeedCVLimit)
            .bind(QStringLiteral(":replicates"), SeedMinReplicates)
            .exec();
        const double values[] = {seed.lowValue, seed.highValue};
        for (qint32 level = 1; level <= 2; ++level) {
            const double value = values[level - 1];
            // Target CPS comes from the expected curve, not the current one: TSH level 1 is 12000
            // × 0.5 + 600 = 6600, and level 2 is 12000 × 40 + 600 = 480600.
            adjustor.bind(QStringLiteral(":test"), test)
                .bind(QStringLiteral(":level"), level)
                .bind(QStringLiteral(":value"), value)
                .bind(QStringLiteral(":cps"), seed.slope * value + seed.intercept)
                .exec();
        }
    }
}

} // namespace

void SeedRunJudgement(const Database &database)
{
    // The two parts write different tables, and both find their rows through Tests, so the seeded
    // tests must already be there.
    SeedControlTargets(database);
    SeedKitLots(database);
}
