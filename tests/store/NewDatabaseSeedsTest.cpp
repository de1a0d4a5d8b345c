#include "StoreTestHelpers.h"
#include "support/AppFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreSchema.h"
#include "platform/store/catalogue/ShippedDatesSchema.h"
#include "platform/store/configuration/SiteNamesSeed.h"
#include "platform/store/run/RatioUnitsSchema.h"

#include <algorithm>

namespace {

// The schema as it was before the given migration.
std::span<const Migration> SchemaBefore(void (*apply)(const Database &))
{
    const std::span<const Migration> all = StoreSchema();
    const auto found = std::find_if(all.begin(), all.end(), [apply](const Migration &migration) {
        return migration.apply == apply;
    });
    return all.first(static_cast<std::size_t>(found - all.begin()));
}

void LogASession(const Database &database)
{
    SqlQuery(database, QStringLiteral("INSERT INTO SessionEvents (SE_DateTime, SE_Number, SE_Code,"
                                      " SE_Message, SE_Source, SE_Addition, SE_UserID, SE_Level,"
                                      " SE_Severity, SE_Fatal)"
                                      " VALUES ('2025-03-01T08:00:00.000Z', 30053, 30053,"
                                      " 'Session started.', 'modMain', '', 'OP1', 0, 0, 0)"))
        .exec();
}

void NameTheSite(const Database &database)
{
    SqlQuery(database, QStringLiteral("UPDATE Config SET Config_LabName = 'North Lab'")).exec();
}

struct SeedCase
{
    const char *name;
    void (*before)(const Database &); // what the laboratory did before the program was updated
    const char *names;                // laboratory|instrument after the update
};

class SiteNamesSeedTest : public AppFixture, public testing::WithParamInterface<SeedCase>
{};

TEST_P(SiteNamesSeedTest, OnlyADatabaseNotYetUsedIsGivenTheSimulatedNames)
{
    const QString path = tempPath(QStringLiteral("tessaryn.db"));
    if (GetParam().before) {
        const OpenResult older = Database::open(path, SchemaBefore(&NameSimulatedSite));
        ASSERT_TRUE(older.isOpen()) << older.message.toStdString();
        GetParam().before(*older.database);
    }
    const OpenResult result = Database::open(path);
    ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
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
    const QDate openedFrom = QDate::currentDate();
    const OpenResult result = Database::open(path);
    const QDate openedTo = QDate::currentDate();
    ASSERT_TRUE(result.isOpen()) << result.message.toStdString();
    const Database &database = *result.database;

    const QDate day = QDate::fromString(
        FirstValue(database, QStringLiteral("SELECT ShippedDates_Day FROM ShippedDates")),
        Qt::ISODate);
    if (GetParam().moved) {
        EXPECT_TRUE(day >= openedFrom && day <= openedTo) << day.toString().toStdString();
    } else {
        EXPECT_EQ(day, ShippedDatesWrittenAs);
    }
    const qint64 days = ShippedDatesWrittenAs.daysTo(day);
    const auto date = [days](int year, int month, int dayOfMonth) {
        return QDate(year, month, dayOfMonth).addDays(days).toString(Qt::ISODate);
    };
    const auto time = [days](int month, int dayOfMonth, int hour, int minute) {
        return QDateTime(QDate(2026, month, dayOfMonth).addDays(days), QTime(hour, minute), Qt::UTC)
            .toString(Qt::ISODateWithMs);
    };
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

} // namespace
