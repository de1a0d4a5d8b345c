/*
 * Checks the LIS page of the settings screen, entered with its access code, against the Config
 * columns it writes. LISPageTest adds OpenLIS, which opens the screen and enters the page. It also
 * adds stored(), which reads mode, password, baud rate and serial port as one '|' joined row, so a
 * test can compare the whole before and after. The serial port cases show that Save checks the
 * typed port before anything is written and explains each refusal in a message.
 */
#include "ConfigurationFixture.h"

#include "controls/ControlsTestHelpers.h"
#include "platform/store/SqlQuery.h"

#include <QFile>

namespace {

using namespace ControlsTest;

class LISPageTest : public ConfigurationFixture
{
protected:
    frmConfiguration &OpenLIS()
    {
        frmConfiguration &screen = OpenScreen();
        EnterPage(frmConfiguration::LISPage, QStringLiteral("PLOVERS"));
        return screen;
    }
    // Columns in order mode|password|baud|port, for example '0|changed|0|' for mode 0, a password,
    // no rate and no port.
    QString stored() const
    {
        return rows(QStringLiteral("SELECT Config_LISMode, Config_LISPassword,"
                                   " Config_LISBaudRate, Config_LISSerialPort FROM Config"));
    }
};

// Seeds mode 2, so option 2 shows set; then option 0, a typed password, a baud rate and /dev/null
// as the port are all stored as entered, with the password in plain text in the store.
TEST_F(LISPageTest, ThePasswordIsEnteredMaskedAndKeptForTheLink)
{
    SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_LISMode = 2")).exec();
    frmConfiguration &screen = OpenLIS();
    EXPECT_EQ(screen.txtLISPassword.PasswordChar(), QStringLiteral("*"));
    EXPECT_TRUE(screen.optLISMode[2].Value());
    ClickOn(screen.optLISMode[0]);
    TypeInto(screen.txtLISPassword, QStringLiteral("s3cret"));
    ASSERT_TRUE(Choose(screen.cboLISBaud, QStringLiteral("115200")));
    Replace(screen.txtLISSerialPort, QStringLiteral("/dev/null"));
    Press(screen.SScmdSave);
    EXPECT_EQ(MessageText(), QStringLiteral("The settings have been saved."));
    CloseMessage();
    EXPECT_EQ(stored(), QStringLiteral("0|s3cret|115200|/dev/null"));
}

// A typed port and the start of the refusal message it must get.
struct PortCase
{
    const char *typed;
    const char *message;
};

void PrintTo(const PortCase &c, std::ostream *out)
{
    *out << "port \"" << c.typed << '"';
}

class SerialPortPageTest : public LISPageTest, public testing::WithParamInterface<PortCase>
{};

// The password edit makes any write by a refused save show up in stored().
TEST_P(SerialPortPageTest, APortThatIsNoDeviceHereIsExplainedAndNothingIsWritten)
{
    const QString before = stored();
    frmConfiguration &screen = OpenLIS();
    TypeInto(screen.txtLISPassword, QStringLiteral("changed"));
    Replace(screen.txtLISSerialPort, QString::fromLatin1(GetParam().typed));
    Press(screen.SScmdSave);
    EXPECT_TRUE(MessageText().startsWith(QString::fromLatin1(GetParam().message)))
        << MessageText().toStdString();
    CloseMessage();
    EXPECT_EQ(stored(), before);
}

// A device name of another system, a path that climbs out of /dev through '..', and a device that
// does not exist are each refused; only the start of the last message is matched.
INSTANTIATE_TEST_SUITE_P(
    Ports, SerialPortPageTest,
    testing::Values(PortCase{"COM3", "The serial port COM3 is not a serial device."},
                    PortCase{"/dev/../etc/passwd",
                             "The serial port /dev/../etc/passwd is not a serial device."},
                    PortCase{"/dev/ttyNOSUCH7", "The serial port /dev/ttyNOSUCH7 does not exist"}));

// A port without a baud rate opens no link; with no port, no rate is needed.
TEST_F(LISPageTest, APortWithoutABaudRateIsRefusedNamingTheMissingValue)
{
    // Rate 0 is seeded, and the list shows it as no choice, ListIndex -1.
    SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_LISBaudRate = 0")).exec();
    const QString before = stored();
    frmConfiguration &screen = OpenLIS();
    EXPECT_EQ(screen.cboLISBaud.ListIndex(), -1);
    TypeInto(screen.txtLISPassword, QStringLiteral("changed"));
    Replace(screen.txtLISSerialPort, QStringLiteral("/dev/null"));
    Press(screen.SScmdSave);
    EXPECT_EQ(
        MessageText(),
        QStringLiteral("The serial port /dev/null has no Baud Rate: choose one before saving."));
    CloseMessage();
    EXPECT_EQ(stored(), before);

    // With the port emptied, the same missing rate is accepted and stored as 0 with an empty port,
    // giving '0|changed|0|'.
    Replace(screen.txtLISSerialPort, QString());
    Press(screen.SScmdSave);
    EXPECT_EQ(MessageText(), QStringLiteral("The settings have been saved."));
    CloseMessage();
    EXPECT_EQ(stored(), QStringLiteral("0|changed|0|"));
}

// A pseudo-terminal's link, as a line bridge makes one, may live in any folder.
TEST_F(LISPageTest, ALinkToATerminalOutsideTheDeviceFolderIsKept)
{
    // A symbolic link to /dev/null outside /dev must be accepted, and the link's own path, not its
    // target, is stored.
    const QString link = tempPath(QStringLiteral("lis-line"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), link));
    frmConfiguration &screen = OpenLIS();
    Replace(screen.txtLISSerialPort, link);
    ASSERT_TRUE(Choose(screen.cboLISBaud, QStringLiteral("9600")));
    Press(screen.SScmdSave);
    EXPECT_EQ(MessageText(), QStringLiteral("The settings have been saved."));
    CloseMessage();
    // Only the end is checked because this test sets only the rate and the port.
    EXPECT_TRUE(stored().endsWith(QStringLiteral("|9600|") + link));
}

// Seeds auto-send off with invalid controls ticked. The tick shows but is disabled; ticking
// auto-send enables it; unticking auto-send clears it and disables the adjustment box. The save
// then stores all three as 0.
TEST_F(LISPageTest, ClearingAutoSendOfPatientsClearsAndDisablesItsTwoBoxes)
{
    SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_LISAutoSendPatients = 0,"
                                        " Config_LISInvalidControls = 1"))
        .exec();
    frmConfiguration &screen = OpenLIS();
    // Stored values show also while auto-send is off.
    EXPECT_EQ(screen.chkLISInvalidControls.Value(), vbChecked);
    EXPECT_FALSE(screen.chkLISInvalidControls.Enabled());
    ClickOn(screen.chkLISSendPatients);
    DrainEvents();
    EXPECT_TRUE(screen.chkLISInvalidControls.Enabled());
    ClickOn(screen.chkLISSendPatients);
    DrainEvents();
    EXPECT_EQ(screen.chkLISInvalidControls.Value(), vbUnchecked);
    EXPECT_FALSE(screen.chkLISInvalidAdjustment.Enabled());
    Press(screen.SScmdSave);
    CloseMessage();
    EXPECT_EQ(rows(QStringLiteral("SELECT Config_LISAutoSendPatients, Config_LISInvalidControls,"
                                  " Config_LISInvalidAdjustment FROM Config")),
              QStringLiteral("0|0|0"));
}

// Send mode 0 selects option 1, so for this pair the stored value and the option index differ; the
// two display pairs show option 0 for their seeded values.
TEST_F(LISPageTest, EachOptionPairShowsOneChoice)
{
    SqlQuery(database(), QStringLiteral("UPDATE Config SET Config_LISSendMode = 0")).exec();
    frmConfiguration &screen = OpenLIS();
    EXPECT_FALSE(screen.optLISSendMode[0].Value());
    EXPECT_TRUE(screen.optLISSendMode[1].Value());
    EXPECT_TRUE(screen.optLISDisplayMode[0].Value());
    EXPECT_TRUE(screen.optHepLISDisplayMode[0].Value());
}

} // namespace
