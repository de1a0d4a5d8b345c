#include "StoreTestHelpers.h"
#include "support/AppFixture.h"

#include "platform/store/Database.h"
#include "platform/store/SiteNamesSeed.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreSchema.h"

#include <algorithm>

namespace {

// The schema as it was before the simulated site was named.
std::span<const Migration> SchemaBeforeNaming()
{
    const std::span<const Migration> all = StoreSchema();
    const auto naming = std::find_if(all.begin(), all.end(), [](const Migration &migration) {
        return migration.apply == &NameSimulatedSite;
    });
    return all.first(static_cast<std::size_t>(naming - all.begin()));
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
        const OpenResult older = Database::open(path, SchemaBeforeNaming());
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

} // namespace
