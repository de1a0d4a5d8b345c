/*
 * Checks that the instrument system takes its display formats from the configuration store at each
 * Settings() call rather than once. The fixture uses an in-memory registry and registers the
 * instrument components with ReadStoredDisplayFormats. SaveFormats writes the date, time and
 * number formats through the configuration recordset.
 */
#include "support/MemoryRegistry.h"
#include "support/StoreFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "components/InstrumentSystem.h"
#include "platform/instrument/RegisterInstrument.h"

namespace {

// The status screens format with the system settings: formats saved on the settings screen
// must show at their next display, within the same session.
class SystemDisplayFormatsTest : public StoreFixture
{
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        ComponentRegistry::instance().registerFactory<Registry>(
            [registry = std::make_shared<MemoryRegistry>()] { return registry; });
        RegisterInstrumentComponents(ReadStoredDisplayFormats);
    }

    // Opens the configuration recordset and writes the three formats through a ConfigSettings
    // attached to it. It commits with Update before closing the settings.
    static void SaveFormats(qint32 lDate, qint32 lTime, qint32 lNumber)
    {
        const auto wrapper = New<ConfigDAWrapper>();
        wrapper->Open(ConfigRecordsetNumber);
        const auto settings = New<ConfigSettings>();
        settings->Attach(wrapper->Recordsets());
        settings->SetDateFormat(lDate);
        settings->SetTimeFormat(lTime);
        settings->SetNumberFormat(lNumber);
        wrapper->Update(ConfigRecordsetNumber);
        settings->Close();
    }
};

TEST_F(SystemDisplayFormatsTest, TheSystemSettingsGiveTheFormatsLastSaved)
{
    // The system object exists before the first save, so the values it shows must come from a
    // later read.
    const std::shared_ptr<InstrumentSystem> system = New<InstrumentSystem>();
    SaveFormats(3, 2, 2);
    const std::shared_ptr<SystemSettings> settings = system->Settings();
    EXPECT_EQ(settings->DateFormat, 3);
    EXPECT_EQ(settings->TimeFormat, 2);
    EXPECT_EQ(settings->NumberFormat, 2);

    // A second save with other values must show through the same system object.
    SaveFormats(2, 1, 1);
    EXPECT_EQ(system->Settings()->DateFormat, 2);
    EXPECT_EQ(system->Settings()->TimeFormat, 1);
    EXPECT_EQ(system->Settings()->NumberFormat, 1);
}

} // namespace
