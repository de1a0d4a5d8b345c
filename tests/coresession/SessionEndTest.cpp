/*
 * Tests ShutDown, FatalShutDown and the helpers that read stored process IDs and end helper
 * programs. After a session ran, ShutDown reports SessionEnded to the monitor and resets recovery
 * mode and the stored process IDs to "0". It also stops the monitor once and releases the
 * session's objects, keeping the string table, formatter and result data channel. FatalShutDown
 * unloads every form and releases more objects, but leaves recovery mode True and the session mode
 * as it was. Reports made after the end go to the event log rather than to the monitor.
 */
#include "SessionFixture.h"
#include "components/ComponentRegistry.h"
#include "components/Session.h"
#include "core/modMain.h"
#include "core/modMainInternal.h"
#include "platform/controls/Form.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

class SessionEndTest : public SessionFixture
{};

TEST_F(SessionEndTest, ShutDownReportsTheEndToTheMonitorThenReportsGoToTheEventLog)
{
    ASSERT_TRUE(RunTessaryn(1, false));

    ShutDown();
    ReportError(MainError::NoDataLines, QStringLiteral("after the end"), QStringLiteral("x"));

    // The end report is second to last, and the last is the ReportError made after ShutDown.
    ASSERT_GE(m_journal->reports.size(), 2);
    const Report &end = m_journal->reports[m_journal->reports.size() - 2];
    EXPECT_EQ(end.to, Report::To::Monitor);
    EXPECT_EQ(end.number, MainError::SessionEnded);
    EXPECT_EQ(end.source, QStringLiteral("Main | ShutDown"));
    EXPECT_EQ(end.addition, QString());
    const Report &after = m_journal->reports.last();
    EXPECT_EQ(after.to, Report::To::EventLog);
    // The event log text is a number followed by the report's description.
    EXPECT_EQ(after.text, QStringLiteral("-2147190909 after the end"));
}

TEST_F(SessionEndTest, ShutDownReleasesTheSessionAndKeepsWhatTheNextStartReplaces)
{
    // The stored process IDs are set after the start, so the reset to "0" below comes from
    // ShutDown.
    ASSERT_TRUE(RunTessaryn(2, false));
    setSetting(Settings::DataExportProcessID, QStringLiteral("4321"));
    setSetting(Settings::QCGraphProcessID, QStringLiteral("4322"));

    ShutDown();

    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("False"));
    EXPECT_EQ(setting(Settings::DataExportProcessID), QStringLiteral("0"));
    EXPECT_EQ(setting(Settings::QCGraphProcessID), QStringLiteral("0"));
    EXPECT_EQ(m_monitor->stops, 1);
    EXPECT_FALSE(g_objReportManager || g_objErrorMonitor || g_objErrorDisplayChannel ||
                 g_objLISDataChannel || g_objLinkChannel || g_objSystem || g_objController ||
                 g_objFileTransfer || g_objPort || g_objErrorChannel);
    EXPECT_TRUE(g_objStringTable && g_objFormatter && g_objResultDataChannel);
}

TEST_F(SessionEndTest, ServiceSessionEndsWithoutASessionEndEvent)
{
    // A service session has only the monitor and the link, with no RunTessaryn. Its end sends no
    // SessionEnded report and leaves the monitor's user as "DIAG".
    SetupErrorMonitor(QStringLiteral("DIAG"));
    SetupIPComponent(true);
    ASSERT_TRUE(g_objPort && g_objErrorChannel);

    ShutDown();

    EXPECT_EQ(m_monitor->userID, QStringLiteral("DIAG"));
    EXPECT_TRUE(m_journal->AtMonitor(MainError::SessionEnded).isEmpty());
    EXPECT_FALSE(g_objPort || g_objErrorChannel);
}

TEST_F(SessionEndTest, ShutDownRunsEveryStepWhenObjectsAreMissing)
{
    // Only the error path exists, as after a link set-up that failed at its first step.
    SetupErrorMonitor(QStringLiteral("DIAG"));
    setSetting(Settings::QCGraphProcessID, QStringLiteral("77"));
    ASSERT_FALSE(g_objController);

    // Without a controller, ShutDown still stops the monitor, releases the error channel and
    // clears the stored ID and recovery mode.
    EXPECT_NO_THROW(ShutDown());

    EXPECT_FALSE(g_objErrorChannel);
    EXPECT_EQ(m_monitor->stops, 1);
    EXPECT_EQ(setting(Settings::QCGraphProcessID), QStringLiteral("0"));
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("False"));
}

TEST_F(SessionEndTest, FatalEndLeavesRecoveryModeForTheNextStart)
{
    // Runs on the serial line so that the start sets recovery mode to True, which the fatal end
    // must then keep.
    useInstrumentOnSerialLine(true);
    ASSERT_TRUE(RunTessaryn(1, false));
    ASSERT_EQ(setting(Settings::RecoveryMode), QStringLiteral("True"));
    setSetting(Settings::DataExportProcessID, QStringLiteral("4321"));

    FatalShutDown();

    EXPECT_TRUE(Forms().isEmpty());
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("True"));
    EXPECT_EQ(setting(Settings::DataExportProcessID), QStringLiteral("0"));
    EXPECT_TRUE(m_journal->AtMonitor(MainError::SessionEnded).isEmpty());
    EXPECT_EQ(New<Session>()->Mode(), 1);
    EXPECT_FALSE(g_objStringTable || g_objFormatter || g_objSystem || g_objPort ||
                 g_objErrorChannel || g_objErrorMonitor);
}

// A stand-in for the QC graph program: a process of a known program that waits.
struct WaitingProcess
{
    QProcess process;

    WaitingProcess()
    {
        process.start(QStandardPaths::findExecutable(QStringLiteral("sleep")),
                      {QStringLiteral("30")});
        // The process is started and waited for, so its processId is valid when the test reads it.
        process.waitForStarted();
    }
    ~WaitingProcess()
    {
        // Kills the process and waits for it, so no sleep outlives its loop iteration.
        process.kill();
        process.waitForFinished();
    }
};

TEST_F(SessionEndTest, ShutDownEndsTheQCGraphProgramOnlyWhenTheIdNamesThatProgram)
{
    // The ID is ended only when the process with that ID runs the program named by PathToQCExe,
    // here sleep. With cat named, the sleep process must keep running. Either way
    // g_lQCGraphProcessID goes back to 0.
    const std::pair<const char *, bool> cases[] = {{"sleep", true}, {"cat", false}};
    for (const auto &[program, ended] : cases) {
        WaitingProcess qcGraph;
        ASSERT_EQ(qcGraph.process.state(), QProcess::Running);
        setSetting(Settings::PathToQCExe,
                   QStandardPaths::findExecutable(QString::fromLatin1(program)));
        g_lQCGraphProcessID = qcGraph.process.processId();

        ShutDown();

        // Waits up to 5 s for an expected end but only 300 ms to confirm that no end happens.
        EXPECT_EQ(qcGraph.process.waitForFinished(ended ? 5000 : 300), ended) << program;
        EXPECT_EQ(g_lQCGraphProcessID, 0);
    }
}

TEST_F(SessionEndTest, StoredProcessIdsThatAreNotNumbersMeanNoProcess)
{
    const std::pair<const char *, qint64> cases[] = {
        {"4711", 4711}, {"0", 0}, {"", 0}, {"none", 0}, {"12ab", 0}};
    for (const auto &[stored, id] : cases) {
        setSetting(Settings::DataExportProcessID, QString::fromLatin1(stored));
        EXPECT_EQ(StoredProcessID(Settings::DataExportProcessID), id) << stored;
    }
}

// The export program runs inside this program: an id of any other program is no export program.
TEST_F(SessionEndTest, ExportProgramIdNamingAnotherProgramIsLeftAlone)
{
    WaitingProcess other;

    TerminateExportProgram(other.process.processId());

    // The sleep process must still be running 300 ms after TerminateExportProgram was given its
    // ID.
    EXPECT_FALSE(other.process.waitForFinished(300));
}

} // namespace
