/*
 * Checks the settings object read through a ConfigDAWrapper opened on ConfigRecordsetNumber. On a
 * fresh store it must give its defaults. Values set on it must come back after Update and a
 * database reopen. Out-of-range rates and modes must throw ComError and keep the last accepted
 * value. LISSettingsReader does the open-then-attach setup, so each test builds one per
 * connection, and the restart test builds a second one only after reopenDatabase.
 */
#include "support/StoreFixture.h"

#include "components/ComponentRegistry.h"
#include "components/ConfigData.h"
#include "platform/store/StoreError.h"

namespace {

// Each instance owns its own wrapper and settings object. A reader built after reopenDatabase
// reads only what the earlier reader's Update stored.
struct LISSettingsReader
{
    std::shared_ptr<ConfigDAWrapper> wrapper = New<ConfigDAWrapper>();
    std::shared_ptr<ConfigLISSettings> lis = New<ConfigLISSettings>();

    LISSettingsReader()
    {
        // Open runs before Attach, so the settings object is attached to the recordsets of a
        // wrapper that is already open.
        wrapper->Open(ConfigRecordsetNumber);
        lis->Attach(wrapper->Recordsets());
    }
};

using ConfigLISSettingsTest = StoreFixture;

TEST_F(ConfigLISSettingsTest, FirstStartLeavesTheLinkClosedAndListsEverything)
{
    const LISSettingsReader config;

    // On a first start the mode and rate are 0, no serial port is named and the parameters string
    // is N81. Of the flags checked, only AutoSendPatients starts clear.
    EXPECT_EQ(config.lis->LISMode(), 0);
    EXPECT_EQ(config.lis->BaudRate(), 0);
    EXPECT_EQ(config.lis->SerialPort(), QString());
    EXPECT_EQ(config.lis->COMParameters(), QStringLiteral("N81"));
    EXPECT_TRUE(config.lis->DisplayPatients());
    EXPECT_TRUE(config.lis->DisplayControls());
    EXPECT_FALSE(config.lis->AutoSendPatients());
    EXPECT_TRUE(config.lis->SendMode());
    EXPECT_TRUE(config.lis->HepDisplayMode());
}

TEST_F(ConfigLISSettingsTest, EveryValueIsWrittenAndReadBackAfterRestart)
{
    {
        LISSettingsReader config;
        config.lis->SetLISMode(3);
        // The apostrophe checks that a quote inside a text value is stored and read back
        // unchanged.
        config.lis->SetPassword(QStringLiteral("pa'ss"));
        config.lis->SetReceiverID(QStringLiteral("HOST"));
        config.lis->SetSenderID(QStringLiteral("ANALYZER"));
        config.lis->SetBaudRate(115200);
        config.lis->SetCOMParameters(QStringLiteral("E71"));
        config.lis->SetSerialPort(QStringLiteral("/dev/ttyUSB0"));
        config.lis->SetDiagnostics(true);
        config.lis->SetHideSent(true);
        config.lis->SetAutoSendPatients(true);
        config.lis->SetInvalidControls(true);
        config.lis->SetAutoSendControls(true);
        config.lis->SetDisplayMode(false);
        config.lis->SetHepSendMode(false);
        // Update runs inside the block, before the reader is destroyed and before reopenDatabase,
        // so the restarted reader sees exactly what this block wrote.
        config.wrapper->Update(ConfigRecordsetNumber);
    }
    reopenDatabase();

    const LISSettingsReader restarted;
    EXPECT_EQ(restarted.lis->LISMode(), 3);
    EXPECT_EQ(restarted.lis->Password(), QStringLiteral("pa'ss"));
    EXPECT_EQ(restarted.lis->ReceiverID(), QStringLiteral("HOST"));
    EXPECT_EQ(restarted.lis->SenderID(), QStringLiteral("ANALYZER"));
    EXPECT_EQ(restarted.lis->BaudRate(), 115200);
    EXPECT_EQ(restarted.lis->COMParameters(), QStringLiteral("E71"));
    EXPECT_EQ(restarted.lis->SerialPort(), QStringLiteral("/dev/ttyUSB0"));
    EXPECT_TRUE(restarted.lis->Diagnostics());
    EXPECT_TRUE(restarted.lis->HideSent());
    EXPECT_TRUE(restarted.lis->AutoSendPatients());
    EXPECT_TRUE(restarted.lis->InvalidControls());
    // InvalidAdjustment and SendMode were never set here, so they must still hold their defaults
    // (false and true) after the restart.
    EXPECT_FALSE(restarted.lis->InvalidAdjustment());
    EXPECT_TRUE(restarted.lis->AutoSendControls());
    EXPECT_FALSE(restarted.lis->DisplayMode());
    EXPECT_FALSE(restarted.lis->HepSendMode());
    EXPECT_TRUE(restarted.lis->SendMode());
}

TEST_F(ConfigLISSettingsTest, ValuesTheLinkCannotRunWithAreRefusedAndChangeNothing)
{
    // Valid values go in first, so every refusal below can be checked against a known accepted
    // value: rate 9600 and mode 2.
    LISSettingsReader config;
    config.lis->SetLISMode(2);
    config.lis->SetBaudRate(9600);

    // 9601 sits one above an accepted rate and 230400 above the 115200 accepted in the previous
    // test. Each one must throw and leave 9600 in place.
    for (const qint32 rate : {-1, 1, 9601, 230400}) {
        // SCOPED_TRACE puts the offending value into any failure message from this pass of the
        // loop.
        SCOPED_TRACE(rate);
        EXPECT_THROW(config.lis->SetBaudRate(rate), ComError);
        EXPECT_EQ(config.lis->BaudRate(), 9600);
    }
    // The previous test accepted mode 3, yet -1 and 4 must throw here and leave mode 2 unchanged.
    for (const qint16 mode : {qint16(-1), qint16(4)}) {
        SCOPED_TRACE(mode);
        EXPECT_THROW(config.lis->SetLISMode(mode), ComError);
        EXPECT_EQ(config.lis->LISMode(), 2);
    }
}

} // namespace
