/*
 * Checks the configuration record on a fresh database through ConfigDAWrapper and ConfigSettings.
 * It covers first-start defaults, writes that reach the database only through Update, values
 * shared by record objects attached to one recordset, and the language range. It also covers the
 * error each call raises when made out of order. A wrapper opens recordset ConfigRecordsetNumber
 * and hands its recordsets to a settings object with Attach. Reads and assignments go through the
 * settings object, while Update, Requery and Close go through the wrapper.
 */
#include "StoreTestHelpers.h"
#include "support/StoreFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "platform/store/CurrentDatabase.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/StoreError.h"

#include <functional>

namespace {

// The configuration record as the program reads it at start-up: open recordset 20, attach the
// settings, read, close.
struct ConfigReader
{
    // New needs a current database, and Open must come before Attach, or Attach raises NotOpen.
    std::shared_ptr<ConfigDAWrapper> wrapper = New<ConfigDAWrapper>();
    std::shared_ptr<ConfigSettings> settings = New<ConfigSettings>();

    ConfigReader()
    {
        wrapper->Open(ConfigRecordsetNumber);
        settings->Attach(wrapper->Recordsets());
    }
};

using ConfigDataTest = StoreFixture;

TEST_F(ConfigDataTest, FirstStartSeedsTheRecord)
{
    ConfigReader config;

    // With no stored record, the first Open finds the seeded defaults.
    EXPECT_EQ(config.settings->Language(), 0);
    EXPECT_EQ(config.settings->SoftwareVersion(), QStringLiteral("1.0.0"));
    EXPECT_EQ(config.settings->LabName(), QStringLiteral("TESSARYN Simulated Laboratory"));
    EXPECT_EQ(config.settings->InstrumentNumber(), QStringLiteral("SIM 0001"));
}

TEST_F(ConfigDataTest, UpdatedValuesAreReadBackByANewWrapperAndAfterRestart)
{
    {
        ConfigReader config;
        config.settings->SetLanguage(6);
        // A quote and a percent sign must survive the round trip unchanged.
        config.settings->SetSoftwareVersion(QStringLiteral("2.1 'beta' 100%"));
        config.settings->SetLabName(QStringLiteral("St. Mary's Lab"));
        config.settings->SetInstrumentNumber(QStringLiteral("SN-0042"));
        config.wrapper->Update(ConfigRecordsetNumber);
        config.settings->Close();
    }

    {
        const ConfigReader again;
        EXPECT_EQ(again.settings->Language(), 6);
        EXPECT_EQ(again.settings->SoftwareVersion(), QStringLiteral("2.1 'beta' 100%"));
    }
    // The values read back after reopenDatabase as well, so they reached the database rather than
    // staying in the wrapper.
    reopenDatabase();
    ConfigReader restarted;
    EXPECT_EQ(restarted.settings->Language(), 6);
    EXPECT_EQ(restarted.settings->SoftwareVersion(), QStringLiteral("2.1 'beta' 100%"));
    EXPECT_EQ(restarted.settings->LabName(), QStringLiteral("St. Mary's Lab"));
    EXPECT_EQ(restarted.settings->InstrumentNumber(), QStringLiteral("SN-0042"));
}

TEST_F(ConfigDataTest, AssignedValuesAreNotWrittenWithoutUpdateAndRequeryDropsThem)
{
    ConfigReader config;
    config.settings->SetLanguage(3);

    // A fresh reader still sees 0, because SetLanguage changed only this recordset. Requery then
    // reloads the stored row and drops the pending 3.
    EXPECT_EQ(ConfigReader().settings->Language(), 0);
    config.wrapper->Requery(ConfigRecordsetNumber);
    EXPECT_EQ(config.settings->Language(), 0);
}

TEST_F(ConfigDataTest, RecordObjectsOnOneRecordsetShareItsValues)
{
    ConfigReader config;
    const std::shared_ptr<ConfigSettings> second = New<ConfigSettings>();
    second->Attach(config.wrapper->Recordsets());

    // Values assigned through either object land in the shared recordset, and one Update writes
    // both.
    config.settings->SetLanguage(8);
    second->SetSoftwareVersion(QStringLiteral("3.0"));
    config.wrapper->Update(ConfigRecordsetNumber);

    EXPECT_EQ(second->Language(), 8);
    const ConfigReader reread;
    EXPECT_EQ(reread.settings->Language(), 8);
    EXPECT_EQ(reread.settings->SoftwareVersion(), QStringLiteral("3.0"));
}

TEST_F(ConfigDataTest, LanguageOutsideTheIndicesIsRefusedAndChangesNothing)
{
    ConfigReader config;
    // LastLanguage is accepted, so each refused value can be shown to leave it in place.
    config.settings->SetLanguage(LastLanguage);

    // One below FirstLanguage, one above LastLanguage and one far outside; each raises Refused
    // with the value in its description.
    for (const qint32 language : {FirstLanguage - 1, LastLanguage + 1, 1055}) {
        SCOPED_TRACE(language);
        try {
            config.settings->SetLanguage(language);
            ADD_FAILURE() << "language accepted";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), StoreError::Refused);
            EXPECT_TRUE(error.description().contains(QString::number(language)));
        }
        EXPECT_EQ(config.settings->Language(), LastLanguage);
    }
}

// Calls out of order get a clear error, never a crash or a silent default.
struct Misuse
{
    const char *name;
    std::function<void(ConfigDAWrapper &wrapper, ConfigSettings &settings)> call;
    qint32 number;
};

void PrintTo(const Misuse &c, std::ostream *out)
{
    *out << c.name;
}

// Each entry gets a fresh, unopened wrapper and settings object. Its name is also the test name,
// so it must stay a valid identifier.
const Misuse Misuses[] = {
    {"AttachBeforeOpen",
     [](ConfigDAWrapper &wrapper, ConfigSettings &settings) {
         settings.Attach(wrapper.Recordsets());
     },
     StoreError::NotOpen},
    {"ReadBeforeAttach", [](ConfigDAWrapper &, ConfigSettings &settings) { settings.Language(); },
     StoreError::NotOpen},
    {"UpdateBeforeOpen",
     [](ConfigDAWrapper &wrapper, ConfigSettings &) { wrapper.Update(ConfigRecordsetNumber); },
     StoreError::NotOpen},
    {"RequeryBeforeOpen",
     [](ConfigDAWrapper &wrapper, ConfigSettings &) { wrapper.Requery(ConfigRecordsetNumber); },
     StoreError::NotOpen},
    {"UnknownRecordset", [](ConfigDAWrapper &wrapper, ConfigSettings &) { wrapper.Open(99); },
     StoreError::UnknownRecordset},
    {"ReadAfterWrapperClose",
     [](ConfigDAWrapper &wrapper, ConfigSettings &settings) {
         wrapper.Open(ConfigRecordsetNumber);
         settings.Attach(wrapper.Recordsets());
         wrapper.Close();
         settings.SoftwareVersion();
     },
     StoreError::NotOpen},
    {"WriteAfterSettingsClose",
     [](ConfigDAWrapper &wrapper, ConfigSettings &settings) {
         wrapper.Open(ConfigRecordsetNumber);
         settings.Attach(wrapper.Recordsets());
         settings.Close();
         settings.SetLanguage(1);
     },
     StoreError::NotOpen},
    {"UpdateAfterWrapperClose",
     [](ConfigDAWrapper &wrapper, ConfigSettings &) {
         wrapper.Open(ConfigRecordsetNumber);
         wrapper.Close();
         wrapper.Update(ConfigRecordsetNumber);
     },
     StoreError::NotOpen},
};

class ConfigMisuseTest : public StoreFixture, public ::testing::WithParamInterface<Misuse>
{};

TEST_P(ConfigMisuseTest, RaisesAClearError)
{
    const std::shared_ptr<ConfigDAWrapper> wrapper = New<ConfigDAWrapper>();
    const std::shared_ptr<ConfigSettings> settings = New<ConfigSettings>();
    try {
        GetParam().call(*wrapper, *settings);
        // Reaching this line means the call returned without throwing.
        FAIL() << "no error raised";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), GetParam().number);
        EXPECT_FALSE(error.description().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Store, ConfigMisuseTest, ::testing::ValuesIn(Misuses),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ConfigDataTest, ReopeningAnOpenRecordsetKeepsTheRecordObjectsBound)
{
    ConfigReader config;
    {
        ConfigReader other;
        other.settings->SetLanguage(2);
        other.wrapper->Update(ConfigRecordsetNumber);
    }

    // Opening while already open reloads the record, and the settings attached earlier see the
    // value the other wrapper stored.
    config.wrapper->Open(ConfigRecordsetNumber);

    EXPECT_EQ(config.settings->Language(), 2);
}

TEST_F(ConfigDataTest, MissingRecordIsReportedNotInvented)
{
    // Once the single row is deleted, Open must fail instead of seeding a new one, and the row
    // count afterwards shows nothing was inserted.
    SqlQuery(database(), QStringLiteral("DELETE FROM Config")).exec();
    const std::shared_ptr<ConfigDAWrapper> wrapper = New<ConfigDAWrapper>();

    try {
        wrapper->Open(ConfigRecordsetNumber);
        FAIL() << "a missing record was opened";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), StoreError::Failed);
        EXPECT_TRUE(error.description().contains(QLatin1String("missing")));
    }
    EXPECT_EQ(RowCount(database(), QStringLiteral("Config")), 0);
}

TEST_F(ConfigDataTest, NoWrapperWithoutAnOpenDatabase)
{
    // Without a current database, even building a wrapper through New raises NotOpen.
    SetCurrentDatabase(nullptr);

    try {
        New<ConfigDAWrapper>();
        FAIL() << "a wrapper was made without a database";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), StoreError::NotOpen);
    }
}

} // namespace
