/*
 * Drives the session start, RunTessaryn, through its branches and checks the outcome through the
 * fixture's journal, stored settings, globals and screens. Simulated starts are run in both modes.
 * Other tests unregister or replace a component, set the checked settings out of bounds, or put a
 * non-simulated instrument on the simulated serial line and answer its prompt through a
 * MessageAnswerer. Many failure tests check that the mode falls back to NoSession and that the
 * error numbers arrive in a fixed order. Several then start again to show the failure left nothing
 * behind.
 */
#include "SessionFixture.h"
#include "components/ComponentRegistry.h"
#include "components/Formatter.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "core/frmProgress.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "lis/frmLIS.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/lis/LISLinkClass.h"
#include "platform/store/StoreError.h"
#include "support/MessageAnswerer.h"

#include <limits>

namespace {

// The trailing space is part of the source that the start report must carry.
const QString StartSource = QStringLiteral("Main | RunTessaryn ");

// Mode 1 maps to the standard start event and any other mode to the second one; the tests use only
// 1 and 2.
qint32 StartEventOf(qint32 nMode)
{
    return nMode == 1 ? MainError::SessionStartedStandard : MainError::SessionStartedKestrin;
}

std::shared_ptr<EventChannel> RegisteredLISChannel()
{
    // Asks the registered LIS link factory for its link and reads that link's channel. This shows
    // whether start and end wired the same object the session holds.
    return std::static_pointer_cast<LISLinkClass>(New<LISLinkFactory>()->GetLink())->Channel();
}

class SessionStartTest : public SessionFixture
{};

class SimulatedStartTest : public SessionFixture, public ::testing::WithParamInterface<qint32>
{};

// Even with RECOVERY_MODE stored as True, a simulated start sends no files and reports no recovery
// start. It leaves the system out of recovery mode and the stored value untouched.
TEST_P(SimulatedStartTest, StartsWithoutDownloadLeavingRecoveryModeAndReportsTheStart)
{
    const qint32 mode = GetParam();
    setSetting(Settings::RecoveryMode, QStringLiteral("True"));

    ASSERT_TRUE(RunTessaryn(mode, false));

    EXPECT_EQ(New<Session>()->Mode(), mode);
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("True"));
    EXPECT_TRUE(sentFiles().isEmpty());
    const QList<Report> starts = m_journal->AtMonitor(StartEventOf(mode));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].source, StartSource);
    EXPECT_EQ(starts[0].addition, QStringLiteral("LABUSER"));
    EXPECT_TRUE(m_journal->AtMonitor(MainError::RecoveryStart).isEmpty());
    ASSERT_TRUE(g_objSystem);
    EXPECT_EQ(g_objSystem->SessionMode(), mode);
    EXPECT_EQ(g_objSystem->UserID(), QStringLiteral("LABUSER"));
    EXPECT_FALSE(g_objSystem->RecoveryMode());
    EXPECT_EQ(m_monitor->userID, QStringLiteral("LABUSER"));
    EXPECT_TRUE(g_objReportManager && g_objFormatter && g_objResultDataChannel);
}

// Runs the test once with mode 1 and once with mode 2.
INSTANTIATE_TEST_SUITE_P(BothModes, SimulatedStartTest, ::testing::Values(1, 2));

// A second start in the running mode must neither replace the system object nor add any report.
TEST_F(SessionStartTest, StartInTheRunningModeReturnsFalseAndChangesNothing)
{
    ASSERT_TRUE(RunTessaryn(1, false));
    const InstrumentSystem *system = g_objSystem.get();
    const qsizetype reports = m_journal->reports.size();

    EXPECT_FALSE(RunTessaryn(1, false));

    EXPECT_EQ(g_objSystem.get(), system);
    EXPECT_EQ(m_journal->reports.size(), reports);
    EXPECT_EQ(New<Session>()->Mode(), 1);
}

TEST_F(SessionStartTest, LISEnabledWiresTheLISScreenAndLinkUntilTheEnd)
{
    systemSettings().LISEnabled = true;
    ASSERT_TRUE(RunTessaryn(1, false));

    ASSERT_TRUE(g_objLISDataChannel);
    // The LIS data channel carries number 5, and ShutDown clears both it and the link's channel.
    EXPECT_EQ(g_objLISDataChannel->Number(), 5);
    EXPECT_TRUE(DefaultInstance<frmLIS>().IsLoaded());
    EXPECT_TRUE(DefaultInstance<frmLIS>().LISActive());
    EXPECT_EQ(RegisteredLISChannel(), g_objLISDataChannel);

    ShutDown();
    EXPECT_FALSE(g_objLISDataChannel);
    EXPECT_FALSE(RegisteredLISChannel());
}

TEST_F(SessionStartTest, LISDisabledLeavesChannel5AndTheLISScreenAlone)
{
    systemSettings().LISEnabled = false;
    ASSERT_TRUE(RunTessaryn(2, false));

    EXPECT_FALSE(g_objLISDataChannel);
    EXPECT_FALSE(DefaultInstance<frmLIS>().IsLoaded());
}

TEST_F(SessionStartTest, MissingSimulatorMessageFileRefusesTheStartAndWritesNothing)
{
    // The simulator cannot find this message file, so the port is not opened and the start stops
    // before any start report.
    setSetting(Settings::SMessageFile, tempPath(QStringLiteral("missing.msg")));
    setSetting(Settings::RecoveryMode, QStringLiteral("True"));

    EXPECT_FALSE(RunTessaryn(1, false));

    const QList<Report> failures = m_journal->AtMonitor(InstrumentLinkError::PortNotOpened);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].source.startsWith(QStringLiteral(" Main | SetupIPComponent | ")));
    // No real port was opened whose description would say more.
    EXPECT_EQ(failures[0].addition, QString());
    EXPECT_TRUE(m_journal->AtMonitor(MainError::SessionStartedStandard).isEmpty());
    EXPECT_TRUE(m_journal->AtMonitor(MainError::SessionEnded).isEmpty());
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    // The stored RECOVERY_MODE stays True because the start stopped before writing it.
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("True"));
    EXPECT_FALSE(g_objPort);
    EXPECT_FALSE(g_objErrorChannel);
}

// The two system settings the start checks, with their bounds.
struct CheckedSettingsCase
{
    // Accepted from 50 to 200, bounds included, as the cases below show.
    qint16 settingA;
    // Accepted from 0.4 to 4.0, bounds included; NaN is refused.
    double settingB;
    qint32 error; // 0: the start goes through
};

// Prints only the two settings, so a failure message shows which pair was tried.
void PrintTo(const CheckedSettingsCase &c, std::ostream *out)
{
    *out << "settings " << c.settingA << " and " << c.settingB;
}

class CheckedSettingsTest : public SessionFixture,
                            public ::testing::WithParamInterface<CheckedSettingsCase>
{};

// For a refused pair, mode 2 reports its start, then the range error, then the session end. The
// settings are then set back to 100 and 1.0, inside both bounds, and the start must succeed again.
TEST_P(CheckedSettingsTest, OutOfRangeFailsTheStartWhichCanThenBeMadeAgain)
{
    const CheckedSettingsCase &c = GetParam();
    systemSettings().CheckedSettingA = c.settingA;
    systemSettings().CheckedSettingB = c.settingB;

    const bool started = RunTessaryn(2, false);

    // Cases with error 0 check only that the start went through.
    EXPECT_EQ(started, c.error == 0);
    if (c.error == 0)
        return;
    const QList<Report> failures = m_journal->AtMonitor(c.error);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_EQ(failures[0].source, QStringLiteral(" Main | RunTessaryn | TESSARYN"));
    EXPECT_EQ(failures[0].addition, QString());
    // The start that was reported is ended in the monitor's hearing.
    EXPECT_EQ(m_journal->MonitorNumbers(),
              (QList<qint32>{MainError::SessionStartedKestrin, c.error, MainError::SessionEnded}));
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    EXPECT_FALSE(g_objErrorChannel);

    // With both values inside their bounds, a new start must go through, so the failed start left
    // nothing that blocks it.
    systemSettings().CheckedSettingA = 100;
    systemSettings().CheckedSettingB = 1.0;
    EXPECT_TRUE(RunTessaryn(2, false));
}

// Each bound is tried on both sides. For setting A, 50 and 200 pass while 49 and 201 fail. For
// setting B, 0.4 and 4.0 pass while 0.39 and 4.01 fail, and NaN fails as well.
INSTANTIATE_TEST_SUITE_P(
    Bounds, CheckedSettingsTest,
    ::testing::Values(CheckedSettingsCase{50, 1.0, 0}, CheckedSettingsCase{200, 1.0, 0},
                      CheckedSettingsCase{100, 0.4, 0}, CheckedSettingsCase{100, 4.0, 0},
                      CheckedSettingsCase{49, 1.0, MainError::SettingAOutOfRange},
                      CheckedSettingsCase{201, 1.0, MainError::SettingAOutOfRange},
                      CheckedSettingsCase{100, 0.39, MainError::SettingBOutOfRange},
                      CheckedSettingsCase{100, 4.01, MainError::SettingBOutOfRange},
                      CheckedSettingsCase{100, std::numeric_limits<double>::quiet_NaN(),
                                          MainError::SettingBOutOfRange}));

// With no Formatter the start fails while it has no error channel. It writes to the event log
// instead and raises a ComError that carries the source trail and ends with the call-for-help
// line.
TEST_F(SessionStartTest, StartFailingWithoutErrorChannelLogsAndRaisesWithTheTrail)
{
    // Removing this one factory makes the start's request for a Formatter raise
    // ClassNotRegistered.
    ComponentRegistry::instance().unregisterFactory<Formatter>();

    try {
        RunTessaryn(1, false);
        FAIL() << "the start raised nothing";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), ComError::ClassNotRegistered);
        EXPECT_EQ(error.source(), QStringLiteral(" Main | RunTessaryn | TESSARYN"));
        EXPECT_TRUE(
            error.description().endsWith(QStringLiteral("\r\nPlease call Technical Services.")));
    }
    const QStringList logged = m_journal->EventLogTexts();
    ASSERT_FALSE(logged.isEmpty());
    // The logged text begins with the error number and a space and ends with the source trail.
    EXPECT_TRUE(logged.first().startsWith(QString::number(ComError::ClassNotRegistered) + ' '));
    EXPECT_TRUE(logged.first().endsWith(QStringLiteral(" Main | RunTessaryn | TESSARYN")));
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
}

// A ready instrument in mode 2 receives the controller, that mode's assay table and the
// configuration file, in that order. RECOVERY_MODE is then stored as True while the running system
// stays out of recovery mode, and no progress screen is left loaded.
TEST_F(SessionStartTest, ReadyInstrumentGetsTheModesFilesThenRecoveryModeIsWritten)
{
    useInstrumentOnSerialLine(true);
    setSetting(Settings::RecoveryMode, QStringLiteral("False"));

    ASSERT_TRUE(RunTessaryn(2, false));

    EXPECT_EQ(sentFiles(),
              (QStringList{QStringLiteral("controller.hex"), QStringLiteral("assays-kestrin.tbl"),
                           QStringLiteral("instrument.cfg")}));
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("True"));
    EXPECT_FALSE(g_objSystem->RecoveryMode());
    EXPECT_TRUE(m_journal->AtMonitor(MainError::RecoveryStart).isEmpty());
    EXPECT_FALSE(DefaultInstance<frmProgress>().IsLoaded());
}

TEST_F(SessionStartTest, FailedDownloadRefusesTheStart)
{
    useInstrumentOnSerialLine(true);
    // Points the standard file list at a file that does not exist. The download in mode 1 then
    // fails with FileListMissing, and nothing is sent.
    setSetting(Settings::StandardFileList, tempPath(QStringLiteral("none.lst")));

    EXPECT_FALSE(RunTessaryn(1, false));

    EXPECT_EQ(m_journal->AtMonitor(MainError::FileListMissing).size(), 1);
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    EXPECT_TRUE(sentFiles().isEmpty());
}

// A not-ready instrument makes the start ask the operator, and Cancel stops the start before it is
// reported.
TEST_F(SessionStartTest, NotReadyAndCancelRefusesTheStart)
{
    useInstrumentOnSerialLine(false);
    // Stands in for the operator's Cancel; Asked and Message then tell whether the start showed a
    // message and which text it showed.
    MessageAnswerer cancel(MsgAnswer::Cancel);

    EXPECT_FALSE(RunTessaryn(1, false));

    EXPECT_TRUE(cancel.Asked());
    EXPECT_EQ(cancel.Message(), New<StringTable>()->GetString(1188));
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    EXPECT_TRUE(m_journal->AtMonitor(MainError::SessionStartedStandard).isEmpty());
}

// A silent start shows no not-ready prompt, so it fails without asking.
TEST_F(SessionStartTest, SilentStartWithInstrumentNotReadyAsksNothingAndFails)
{
    useInstrumentOnSerialLine(false);
    MessageAnswerer ok(MsgAnswer::OK);

    EXPECT_FALSE(RunTessaryn(2, true));

    EXPECT_FALSE(ok.Asked());
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
}

// What the operator's OK without a download makes of the stored RECOVERY_MODE.
struct RecoveryCase
{
    const char *stored;
    bool recovery;
};

void PrintTo(const RecoveryCase &c, std::ostream *out)
{
    *out << "stored \"" << c.stored << '"';
}

class RecoveryStartTest : public SessionFixture, public ::testing::WithParamInterface<RecoveryCase>
{};

// A not-ready instrument answered with OK goes on without a download. The stored value decides
// recovery mode, and recovery mode leaves the LIS inactive. RECOVERY_MODE is stored as True in
// every case.
TEST_P(RecoveryStartTest, GoingOnWithoutDownloadReadsRecoveryMode)
{
    const RecoveryCase &c = GetParam();
    useInstrumentOnSerialLine(false);
    systemSettings().LISEnabled = true;
    setSetting(Settings::RecoveryMode, QString::fromLatin1(c.stored));
    MessageAnswerer ok(MsgAnswer::OK);

    ASSERT_TRUE(RunTessaryn(2, false));

    EXPECT_TRUE(ok.Asked());
    EXPECT_EQ(ok.Message(), New<StringTable>()->GetString(1189));
    EXPECT_TRUE(sentFiles().isEmpty());
    EXPECT_EQ(g_objSystem->RecoveryMode(), c.recovery);
    EXPECT_EQ(DefaultInstance<frmLIS>().LISActive(), !c.recovery);
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("True"));
    // A recovery start is reported before the start event. For example, stored "True" gives
    // RecoveryStart then SessionStartedKestrin, while "False" gives only the start event.
    const QList<qint32> expected =
        c.recovery ? QList<qint32>{MainError::RecoveryStart, MainError::SessionStartedKestrin}
                   : QList<qint32>{MainError::SessionStartedKestrin};
    EXPECT_EQ(m_journal->MonitorNumbers(), expected);
    if (c.recovery) {
        EXPECT_EQ(m_journal->AtMonitor(MainError::RecoveryStart)[0].addition,
                  QStringLiteral("LABUSER"));
    }
}

// An empty value is what the first real start finds.
const RecoveryCase RecoveryCases[] = {{"True", true}, {"False", false}, {"", false}};
// "True" gives recovery, and "False" and the empty value do not; an unreadable value is tested on
// its own below.
INSTANTIATE_TEST_SUITE_P(StoredValues, RecoveryStartTest, ::testing::ValuesIn(RecoveryCases));

// A value that is neither "True", "False" nor empty fails the start with InvalidSetting naming
// RECOVERY_MODE and is left as it was. Once it is set to "False", the next start goes through.
TEST_F(SessionStartTest, UnreadableRecoveryModeFailsTheStartAndKeepsTheValue)
{
    useInstrumentOnSerialLine(false);
    setSetting(Settings::RecoveryMode, QStringLiteral("maybe"));
    MessageAnswerer ok(MsgAnswer::OK);

    EXPECT_FALSE(RunTessaryn(1, false));

    const QList<Report> failures = m_journal->AtMonitor(MainError::InvalidSetting);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].addition.contains(QStringLiteral("RECOVERY_MODE")));
    EXPECT_EQ(setting(Settings::RecoveryMode), QStringLiteral("maybe"));
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);

    setSetting(Settings::RecoveryMode, QStringLiteral("False"));
    // A fresh answerer for the second start, which asks again.
    MessageAnswerer okAgain(MsgAnswer::OK);
    EXPECT_TRUE(RunTessaryn(1, false));
}

// Reads the real settings; every save fails as on a settings file that cannot be written.
class UnwritableRegistry final : public Registry
{
public:
    // The file name that the thrown message carries, so the test can find it in the report.
    static inline const QString File = QStringLiteral("/home/lab/.config/TESSARYN/TESSARYN.ini");

    explicit UnwritableRegistry(std::shared_ptr<Registry> settings)
        : m_settings(std::move(settings))
    {}
    QString GetSetting(const QString &sSection, const QString &sKey) const override
    {
        return m_settings->GetSetting(sSection, sKey);
    }
    void SaveSetting(const QString &, const QString &, const QString &) override
    {
        // Every save throws RegistryError::WriteFailed, while reads and LastError go to the
        // wrapped settings.
        throw ComError(RegistryError::WriteFailed, QStringLiteral("Registry"),
                       QStringLiteral("The settings file \"%1\" cannot be written: No space "
                                      "left on device.")
                           .arg(File));
    }
    QString LastError() const override { return m_settings->LastError(); }

private:
    std::shared_ptr<Registry> m_settings;
};

// The operator learns which file to mend, under the settings store's own number.
TEST_F(SessionStartTest, SettingsThatCannotBeWrittenFailTheStartNamingTheFile)
{
    useInstrumentOnSerialLine(false);
    setSetting(Settings::RecoveryMode, QStringLiteral("False"));
    // Taken before the factory is replaced, so the wrapper reads the real settings and not another
    // wrapper.
    const auto settings = New<Registry>();
    ComponentRegistry::instance().registerFactory<Registry>(
        [settings] { return std::make_shared<UnwritableRegistry>(settings); });
    MessageAnswerer ok(MsgAnswer::OK);

    EXPECT_FALSE(RunTessaryn(1, false));

    const QList<Report> failures = m_journal->AtMonitor(RegistryError::WriteFailed);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].addition.contains(UnwritableRegistry::File))
        << failures[0].addition.toStdString();
    // The failure is reported under the registry's own number only, not again as a store failure.
    EXPECT_TRUE(m_journal->AtMonitor(StoreError::Failed).isEmpty());
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
}

} // namespace
