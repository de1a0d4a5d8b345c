#include "StoreTestHelpers.h"
#include "support/AppFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreSchema.h"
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

} // namespace
