/*
 * Runs a whole session start through RunTessaryn over a socat pseudo-terminal pair, with
 * FakeInstrument on the far end recording the lines and files it receives. SetUp skips or fails
 * when socat is absent, starts the cable, turns simulation and recovery mode off and points the
 * serial device at the program's end. Only then does it register the instrument components. The
 * tests cover a ready instrument, a silent start on an instrument that is not ready, and a device
 * that does not exist.
 */
#include "SessionFixture.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "components/Session.h"
#include "core/modMain.h"
#include "platform/instrument/RegisterInstrument.h"
#include "support/MissingTool.h"
#include "support/PtyPair.h"
#include "support/SerialCable.h"

#include <QFile>

namespace {

QByteArray ShippedFile(const QString &relativePath)
{
    // Returns an empty array when the shipped file cannot be opened, so a comparison against it
    // fails rather than throwing.
    QFile file(QStringLiteral(TESSARYN_RESOURCE_DIR "/instrument/") + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A session start with the settings of a real instrument, whose serial line is one end of a
// socat pseudo-terminal pair and the fake instrument the other.
class SerialStartTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        if (!PtyPair::SocatInstalled())
            SKIP_OR_FAIL_WITHOUT_TOOL(
                "socat is not installed (scripts/setup.sh installs it): no serial "
                "line to start on");
        ASSERT_TRUE(m_cable.Start()) << m_cable.Failure().toStdString();
        setSetting(Settings::SimulationMode, QStringLiteral("False"));
        setSetting(Settings::SerialDevice, m_cable.ProgramEnd());
        setSetting(Settings::RecoveryMode, QStringLiteral("False"));
        // As at a program start: the system settings are read from these settings.
        RegisterInstrumentComponents();
    }

    SerialCable m_cable;
};

TEST_F(SerialStartTest, AReadyInstrumentGetsTheModesFilesOverTheSerialLine)
{
    // Mode 1 sends controller.hex, assays-standard.tbl and instrument.cfg in that order, each
    // closed, and the first byte for byte as shipped. The line exchange opens with "MODE 0" then
    // "READY?" and ends with "MODE 1". A successful start sets recovery mode to True and leaves
    // exactly one monitor report.
    ASSERT_TRUE(RunTessaryn(1, false));

    EXPECT_FALSE(g_objSystem->Settings()->SimulationMode);
    EXPECT_EQ(g_objPort->DeviceName(), m_cable.ProgramEnd());
    const QList<FakeInstrument::ReceivedFile> files = m_cable.Instrument().Files();
    QStringList names;
    for (const FakeInstrument::ReceivedFile &file : files) {
        names.append(file.name);
        EXPECT_TRUE(file.closed) << file.name.toStdString();
    }
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("controller.hex"), QStringLiteral("assays-standard.tbl"),
                           QStringLiteral("instrument.cfg")}));
    ASSERT_FALSE(files.isEmpty());
    EXPECT_EQ(files[0].data, ShippedFile(QStringLiteral("programs/controller.hex")));
    const QStringList lines = m_cable.Instrument().ReceivedLines();
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("MODE 0"), QStringLiteral("READY?")}));
    EXPECT_EQ(lines.last(), QStringLiteral("MODE 1"));
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("True"));
    EXPECT_EQ(m_journal->MonitorNumbers(), QList<qint32>{MainError::SessionStartedStandard});
}

TEST_F(SerialStartTest, ASilentStartOnAnInstrumentNotReadySendsNothingAndFails)
{
    // With the second argument true, the start asks "READY?" and stops at the answer without
    // sending any file or opening a session.
    m_cable.Instrument().SetReady(false);

    EXPECT_FALSE(RunTessaryn(2, true));

    EXPECT_TRUE(m_cable.Instrument().ReceivedLines().contains(QStringLiteral("READY?")));
    EXPECT_TRUE(m_cable.Instrument().Files().isEmpty());
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
}

TEST_F(SerialStartTest, ADeviceThatIsNotThereRefusesTheStartAndKeepsRecoveryMode)
{
    // The start fails at SetupIPComponent with PortNotOpened, before any line is written. Recovery
    // mode stays False.
    setSetting(Settings::SerialDevice, tempPath(QStringLiteral("no-such-tty")));

    EXPECT_FALSE(RunTessaryn(1, false));

    const QList<Report> failures = m_journal->AtMonitor(InstrumentLinkError::PortNotOpened);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].source.startsWith(QStringLiteral(" Main | SetupIPComponent | ")));
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("False"));
    EXPECT_TRUE(m_cable.Instrument().ReceivedLines().isEmpty());
}

} // namespace
