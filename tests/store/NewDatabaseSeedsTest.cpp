/*
 * Checks the migrations that seed a new database: site names, thyroid units and ratio, shipped
 * dates moved to the first start, and shipped TSH and other kit adjustments. Each test may first
 * open the file with only the migrations before the one under test, then run a before function on
 * it as the laboratory would. It then opens the file with the full schema and reads the seeded
 * values. A null before means a brand-new file. An empty lambda means an older but untouched
 * database. LogASession makes the database count as in use, which the rows expect to leave
 * existing data alone.
 */
#include "StoreTestHelpers.h"
#include "support/AppFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreSchema.h"
#include "platform/store/catalogue/ShippedDatesSchema.h"
#include "platform/store/configuration/SiteNamesSeed.h"
#include "platform/store/run/RatioUnitsSchema.h"
#include "platform/store/run/ShippedAdjustments.h"
#include "rules/AdjustmentCurve.h"

#include <algorithm>

namespace {

// The schema as it was before the given migration.
std::span<const Migration> SchemaBefore(void (*apply)(const Database &))
{
    // The migration is found by comparing its apply function pointer.
    const std::span<const Migration> all = StoreSchema();
    const auto found = std::find_if(all.begin(), all.end(), [apply](const Migration &migration) {
        return migration.apply == apply;
    });
    // The result is the prefix before the match: a match at index 5 gives migrations 0 to 4. With
    // no match, found equals end and the whole schema comes back.
    return all.first(static_cast<std::size_t>(found - all.begin()));
}

void LogASession(const Database &database)
{
    // A single session event is all the InUse rows add, yet they expect the seeds to leave the
    // database alone.
    SqlQuery(database, QStringLiteral("INSERT INTO SessionEvents (SE_DateTime, SE_Number, SE_Code,"
                                      " SE_Message, SE_Source, SE_Addition, SE_UserID, SE_Level,"
                                      " SE_Severity, SE_Fatal)"
                                      " VALUES ('2025-03-01T08:00:00.000Z', 30053, 30053,"
                                      " 'Session started.', 'modMain', '', 'OP1', 0, 0, 0)"))
        .exec();
}

void NameTheSite(const Database &database)
{
    // Only the laboratory name is set, so the instrument number stays empty and the expected text
    // is "North Lab|".
    SqlQuery(database, QStringLiteral("UPDATE Config SET Config_LabName = 'North Lab'")).exec();
}

struct SeedCase
{
    const char *name;
    void (*before)(const Database &); // what the laboratory did before the program was updated
    const char *names;                // laboratory|instrument after the update
};

void PrintTo(const SeedCase &c, std::ostream *out)
{
    *out << c.name;
}

class SiteNamesSeedTest : public AppFixture, public testing::WithParamInterface<SeedCase>
{};

TEST_P(SiteNamesSeedTest, OnlyADatabaseNotYetUsedIsGivenTheSimulatedNames)
{
    const QString path = tempPath(QStringLiteral("tessaryn.db"));
    if (GetParam().before) {
        // This creates the file with every migration before NameSimulatedSite, so the later full
        // open runs that migration on a database already shaped by the before function.
        const OpenResult older = Database::open(path, SchemaBefore(&NameSimulatedSite));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        GetParam().before(*older.database);
    }
    const OpenResult result = Database::open(path);
    ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
    // Name and instrument number are joined by '|'. "|" therefore means both stayed empty.
    EXPECT_EQ(FirstValue(*result.database,
                         QStringLiteral("SELECT Config_LabName || '|' || Config_InstrumentNumber"
                                        " FROM Config")),
              QString::fromLatin1(GetParam().names));
}

INSTANTIATE_TEST_SUITE_P(
    Store, SiteNamesSeedTest,
    testing::Values(SeedCase{"New", nullptr, "TESSARYN Simulated Laboratory|SIM 0001"},
                    SeedCase{"UnusedBeforeTheUpdate", [](const Database &) {},
                             "TESSARYN Simulated Laboratory|SIM 0001"},
                    SeedCase{"InUseWithoutNames", &LogASession, "|"},
                    SeedCase{"NamedByTheLaboratory", &NameTheSite, "North Lab|"}),
    [](const auto &info) { return info.param.name; });

void ChooseTheUnits(const Database &database)
{
    // Only FT3 changes, and FT4 keeps its unit with factor 0.0.
    SqlQuery(database, QStringLiteral("UPDATE Tests SET Tests_CurrentUnit = 'pmol/L',"
                                      " Tests_UnitFactor = 1.536 WHERE Tests_Name = 'FT3'"))
        .exec();
}

struct UnitsCase
{
    const char *name;
    void (*before)(const Database &); // what the laboratory did before the program was updated
    const char *units; // FT3 and FT4 units and factors (0: as stored) | the ratios available
};

void PrintTo(const UnitsCase &c, std::ostream *out)
{
    *out << c.name;
}

class ThyroidUnitsSeedTest : public AppFixture, public testing::WithParamInterface<UnitsCase>
{};

TEST_P(ThyroidUnitsSeedTest, OnlyADatabaseNotYetUsedShowsTheThyroidTestsInTheRatiosUnit)
{
    const QString path = tempPath(QStringLiteral("tessaryn.db"));
    if (GetParam().before) {
        const OpenResult older =
            Database::open(path, SchemaBefore(&ShowThyroidRatioOnNewDatabases));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        GetParam().before(*older.database);
    }
    const OpenResult result = Database::open(path);
    ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
    const Database &database = *result.database;
    // The first query lists FT3 and FT4 as name:unit:factor, sorted. The second lists the active
    // ratio names. For an unused database this gives "FT3:pmol/L:1.536 FT4:pmol/L:12.87|FT3/FT4".
    EXPECT_EQ(FirstValue(database, QStringLiteral("SELECT group_concat(unit, ' ') FROM (SELECT"
                                                  " Tests_Name || ':' || Tests_CurrentUnit || ':'"
                                                  " || Tests_UnitFactor AS unit FROM Tests WHERE"
                                                  " Tests_Name IN ('FT3', 'FT4') ORDER BY 1)")) +
                  QLatin1Char('|') +
                  FirstValue(database, QStringLiteral("SELECT group_concat(RDC_RatioName) FROM"
                                                      " RatioDefConfig WHERE RDC_Active = 1")),
              QString::fromLatin1(GetParam().units));
}

INSTANTIATE_TEST_SUITE_P(
    Store, ThyroidUnitsSeedTest,
    testing::Values(
        UnitsCase{"New", nullptr, "FT3:pmol/L:1.536 FT4:pmol/L:12.87|FT3/FT4"},
        UnitsCase{"UnusedBeforeTheUpdate", [](const Database &) {},
                  "FT3:pmol/L:1.536 FT4:pmol/L:12.87|FT3/FT4"},
        UnitsCase{"InUse", &LogASession, "FT3:pg/mL:0.0 FT4:ng/dL:0.0|"},
        // A choice already made is the laboratory's: the units stay mixed, the ratio unavailable.
        UnitsCase{"UnitChosenByTheLaboratory", &ChooseTheUnits, "FT3:pmol/L:1.536 FT4:ng/dL:0.0|"}),
    [](const auto &info) { return info.param.name; });

struct DatesCase
{
    const char *name;
    void (*before)(const Database &); // what the laboratory did before the program was updated
    bool moved;                       // dated from the first start
};

void PrintTo(const DatesCase &c, std::ostream *out)
{
    *out << c.name;
}

class ShippedDatesTest : public AppFixture, public testing::WithParamInterface<DatesCase>
{};

// The seeded kit lots and control lots are written as of one day; a database not yet used moves
// them to its first start, so that it starts with kits in date and adjusted whatever the day.
TEST_P(ShippedDatesTest, OnlyADatabaseNotYetUsedIsDatedFromItsFirstStart)
{
    const QString path = tempPath(QStringLiteral("tessaryn.db"));
    if (GetParam().before) {
        const OpenResult older =
            Database::open(path, SchemaBefore(&DateShippedLaboratoryFromFirstStart));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        GetParam().before(*older.database);
    }
    // The day is read before and after the open, so a run that crosses midnight still has a range
    // that holds the first-start day.
    const QDate openedFrom = QDate::currentDate();
    const OpenResult result = Database::open(path);
    const QDate openedTo = QDate::currentDate();
    ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
    const Database &database = *result.database;

    const QDate day = QDate::fromString(
        FirstValue(database, QStringLiteral("SELECT ShippedDates_Day FROM ShippedDates")),
        Qt::ISODate);
    // Moved rows must be dated within the open, while the InUse row keeps ShippedDatesWrittenAs.
    if (GetParam().moved) {
        EXPECT_TRUE(day >= openedFrom && day <= openedTo) << day.toString().toStdString();
    } else {
        EXPECT_EQ(day, ShippedDatesWrittenAs);
    }
    // This is the number of days the seeds were moved, 0 when they were not. If the stored day is
    // 10 days after the written one, 2027-10-15 is expected as 2027-10-25.
    const qint64 days = ShippedDatesWrittenAs.daysTo(day);
    const auto date = [days](int year, int month, int dayOfMonth) {
        return QDate(year, month, dayOfMonth).addDays(days).toString(Qt::ISODate);
    };
    // Adjustment times were written in 2026 at UTC and move by the same days. They are printed
    // with milliseconds, as the columns hold them.
    const auto time = [days](int month, int dayOfMonth, int hour, int minute) {
        return QDateTime(QDate(2026, month, dayOfMonth).addDays(days), QTime(hour, minute), Qt::UTC)
            .toString(Qt::ISODateWithMs);
    };
    // Each kit row reads name, expiry, last adjustment and adjustment due. Ordering by the whole
    // string puts B12 before TSH.
    EXPECT_EQ(FirstValue(database, QStringLiteral("SELECT group_concat(kit, ', ') FROM (SELECT"
                                                  " Tests_Name || ' ' || KitLots_Expiration"
                                                  " || ' ' || KitLots_LastAdjustment || ' '"
                                                  " || KitLots_AdjustmentDue AS kit FROM KitLots"
                                                  " JOIN Tests ON Tests_ID = KitLots_TestsID"
                                                  " WHERE Tests_Name IN ('TSH', 'B12')"
                                                  " ORDER BY 1)")),
              QStringLiteral("B12 %1 %2 %3, TSH %4 %5 %6")
                  .arg(date(2027, 10, 15), time(12, 9, 7, 48), time(12, 23, 7, 48),
                       date(2027, 11, 30), time(12, 3, 7, 42), time(12, 31, 7, 42)));
    // Control lot expiries move by the same number of days as the kits.
    EXPECT_EQ(FirstValue(database, QStringLiteral("SELECT group_concat(lot, ', ') FROM (SELECT"
                                                  " Controls_Lot || ' ' || Controls_Expiration"
                                                  " AS lot FROM Controls ORDER BY 1)")),
              QStringLiteral("AN2409 %1, TH2411 %2, TM2407 %3")
                  .arg(date(2027, 9, 30), date(2027, 11, 30), date(2027, 7, 31)));
}

INSTANTIATE_TEST_SUITE_P(Store, ShippedDatesTest,
                         testing::Values(DatesCase{"New", nullptr, true},
                                         DatesCase{"UnusedBeforeTheUpdate", [](const Database &) {},
                                                   true},
                                         DatesCase{"InUse", &LogASession, false}),
                         [](const auto &info) { return info.param.name; });

// The adjustment a laboratory made of its TSH kit lot before the program was updated.
void AdjustTsh(const Database &database)
{
    // One history for the TSH kit lot dated 2025-02-01 with slope 11900, written before the
    // shipped adjustments migration runs.
    SqlQuery(database,
             QStringLiteral("INSERT INTO AdjustmentHistories (AdjHist_KitLotsID,"
                            " AdjHist_CalibrationDate, AdjHist_CalibrationStatus,"
                            " AdjHist_Slope, AdjHist_Intercept, AdjHist_NumOfCalibrators)"
                            " SELECT KitLots_ID, '2025-02-01T08:00:00.000Z', 10, 11900,"
                            " 610, 2 FROM KitLots JOIN Tests ON Tests_ID = KitLots_TestsID"
                            " WHERE Tests_Name = 'TSH'"))
        .exec();
}

struct AdjustmentsCase
{
    const char *name;
    void (*before)(const Database &);
    const char *tshAdjustments; // the TSH kit lot's complete adjustments: date, slope
};

void PrintTo(const AdjustmentsCase &c, std::ostream *out)
{
    *out << c.name;
}

class ShippedAdjustmentsTest : public AppFixture,
                               public testing::WithParamInterface<AdjustmentsCase>
{};

// Each kit the laboratory comes with shows an adjustment made: the log holds it, dated as the
// kit says, and its replicates give the kit's curve again by the adjustment's own arithmetic. A
// kit adjusted for real keeps its own adjustments alone.
TEST_P(ShippedAdjustmentsTest, EveryAdjustedKitHasItsAdjustmentInTheLog)
{
    const QString path = tempPath(QStringLiteral("tessaryn.db"));
    if (GetParam().before) {
        const OpenResult older = Database::open(path, SchemaBefore(&WriteShippedAdjustments));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        GetParam().before(*older.database);
    }
    const OpenResult result = Database::open(path);
    ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
    const Database &database = *result.database;

    // <kit> is replaced by lot 241's last adjustment and slope. For New and InUse, TSH's only
    // history must be the one shipped with the kit. For AdjustedForReal it must be the
    // laboratory's own history alone.
    EXPECT_EQ(FirstValue(database, QStringLiteral("SELECT group_concat(AdjHist_CalibrationDate"
                                                  " || ' ' || AdjHist_Slope, ', ')"
                                                  " FROM AdjustmentHistories JOIN KitLots"
                                                  " ON KitLots_ID = AdjHist_KitLotsID JOIN Tests"
                                                  " ON Tests_ID = KitLots_TestsID"
                                                  " WHERE Tests_Name = 'TSH'")),
              QString::fromLatin1(GetParam().tshAdjustments)
                  .replace(QStringLiteral("<kit>"),
                           FirstValue(database, QStringLiteral("SELECT KitLots_LastAdjustment"
                                                               " || ' ' || KitLots_Slope"
                                                               " FROM KitLots WHERE"
                                                               " KitLots_LotNumber = 241"))));
    // Joining on the date equal to KitLots_LastAdjustment picks, for each kit, the history that
    // the kit's own dates point to.
    SqlQuery kits(database,
                  QStringLiteral("SELECT KitLots_ID, KitLots_LastAdjustment, KitLots_Slope,"
                                 " KitLots_Intercept, AdjHist_ID, AdjHist_CalibrationDate,"
                                 " AdjHist_CalibrationStatus, AdjHist_Slope,"
                                 " AdjHist_Intercept, AdjHist_NumOfCalibrators"
                                 " FROM KitLots JOIN AdjustmentHistories"
                                 " ON AdjHist_KitLotsID = KitLots_ID"
                                 " WHERE AdjHist_CalibrationDate = KitLots_LastAdjustment"));
    kits.exec();
    qint32 shipped = 0;
    while (kits.next()) {
        ++shipped;
        const QString kit = kits.value<QString>(0);
        // The matched history must be complete and carry the kit's slope and intercept.
        EXPECT_EQ(kits.value<qint32>(6), AdjustmentStatus::Complete) << kit.toStdString();
        EXPECT_DOUBLE_EQ(kits.value<double>(7), kits.value<double>(2)) << kit.toStdString();
        EXPECT_DOUBLE_EQ(kits.value<double>(8), kits.value<double>(3)) << kit.toStdString();
        SqlQuery levels(database, QStringLiteral("SELECT AL_ID, AL_TargetValue, AL_MeanCPS"
                                                 " FROM AdjustmentLevels"
                                                 " WHERE AL_AdjustmentHistoriesID = :history"
                                                 " ORDER BY AL_ID"));
        levels.bind(QStringLiteral(":history"), kits.value<qint32>(4)).exec();
        QList<AdjustorReadings> readings;
        while (levels.next()) {
            // Each level starts with its target value and no replicates. The replicates are filled
            // from the rows below.
            AdjustorReadings reading{levels.value<double>(1), {}};
            SqlQuery replicates(database, QStringLiteral("SELECT AdjRep_CPS, AdjRep_ReplicateTime"
                                                         " FROM AdjustmentReplicates WHERE"
                                                         " AdjRep_AdjustmentLevelsID = :level"
                                                         " ORDER BY AdjRep_ReplicateNum"));
            replicates.bind(QStringLiteral(":level"), levels.value<qint32>(0)).exec();
            while (replicates.next()) {
                reading.Replicates.append(replicates.value<double>(0));
                // Every replicate must be timed at the kit's last adjustment.
                EXPECT_EQ(replicates.value<QString>(1), kits.value<QString>(1));
            }
            EXPECT_GE(reading.Replicates.size(), 3) << kit.toStdString();
            // At least three replicates per level, whose mean must match the level's stored mean
            // counts to within 1e-6.
            EXPECT_NEAR(DescribeCounts(reading.Replicates).mean, levels.value<double>(2), 1e-6);
            readings.append(reading);
        }
        // Exactly two levels, matching the number of calibrators stored on the history.
        ASSERT_EQ(readings.size(), kits.value<qint32>(9)) << kit.toStdString();
        ASSERT_EQ(readings.size(), 2) << kit.toStdString();
        // The replicates are run through ComputeAdjustment with the kit's intercept. The result
        // must be complete and reproduce the stored slope and intercept to within 1e-6.
        const AdjustmentOutcome again =
            ComputeAdjustment(readings, {0, 1e9, 1e9, 100, 1}, kits.value<double>(3), false);
        EXPECT_EQ(again.Status, AdjustmentStatus::Complete) << kit.toStdString();
        EXPECT_NEAR(again.Slope, kits.value<double>(2), 1e-6) << kit.toStdString();
        EXPECT_NEAR(again.Intercept, kits.value<double>(3), 1e-6) << kit.toStdString();
    }
    // Eight kits match when none was adjusted. When AdjustTsh ran, TSH's only history is the
    // laboratory's, which this join does not match, so seven are expected.
    EXPECT_EQ(shipped, GetParam().before == &AdjustTsh ? 7 : 8);
}

INSTANTIATE_TEST_SUITE_P(Store, ShippedAdjustmentsTest,
                         testing::Values(AdjustmentsCase{"New", nullptr, "<kit>"},
                                         AdjustmentsCase{"InUse", &LogASession, "<kit>"},
                                         AdjustmentsCase{"AdjustedForReal", &AdjustTsh,
                                                         "2025-02-01T08:00:00.000Z 11900.0"}),
                         [](const auto &info) { return info.param.name; });

} // namespace
