// The service mode driven as an engineer would, over the fake instrument link.
#include "ServiceFixture.h"
#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmStartup.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/desktop/DiagnosticsMessageHandlerClass.h"
#include "platform/desktop/frmServiceMessages.h"
#include "service/ProgramPanelLayout.h"
#include "service/frmDiagnostics.h"
#include "service/frmPassword.h"
#include "session/SessionObjects.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The code ChooseSysConfig and the access-prompt tests enter; the prompt takes it in any letter
// case.
const QString MakerCode = QStringLiteral("M4TVAL");
// Text ids compared through Text(): the description shown for a program without one, and what a
// run and a view leave in the description label.
constexpr qint32 NoDescriptionText = 182;
constexpr qint32 ProgramStartedText = 418;
constexpr qint32 ProgramShownText = 6402;

class DiagnosticsScreenTest : public ServiceFixture
{
protected:
    // Chooses a group (the access prompt answered) and a program of it by caption.
    void Choose(frmDiagnostics &screen, qint16 nGroup, const QString &sProgram)
    {
        // The group is switched only when it differs, because the system-configuration group opens
        // through the access prompt answered with MakerCode while the others take a plain click.
        if (screen.ProgramGroup() != nGroup) {
            if (nGroup == MessageFileState::SysConfigGroup)
                ChooseSysConfig(screen, MakerCode);
            else
                screen.SSpnlTypeOption_Click(nGroup);
        }
        ControlArray<SSPanel> &panels = Panels(screen, nGroup);
        for (SSPanel &panel : panels) {
            // Panel 0 counts only in the common group, where it is PRIME; the diagnostics group
            // lists its programs from index 1, with three panels for two programs.
            if (panel.Index() > 0 || nGroup == MessageFileState::CommonGroup) {
                // Hidden panels belong to another page and can't be clicked, so only a visible
                // match is taken.
                if (panel.Visible() && panel.Caption() == sProgram) {
                    ClickPanel(screen, nGroup, panel.Index());
                    return;
                }
            }
        }
        // FAIL() returns from this void helper only; the calling test carries on but is already
        // marked failed.
        FAIL() << "no panel " << sProgram.toStdString();
    }

    // Group 0 is common and 1 is diagnostics, and any other number falls to the
    // system-configuration controls; Panels, ClickPanel, Run, Description and RunButton share this
    // mapping.
    static ControlArray<SSPanel> &Panels(frmDiagnostics &screen, qint16 nGroup)
    {
        return nGroup == 0   ? screen.SSpnlCommonPrograms
               : nGroup == 1 ? screen.SSpnlDiagPrograms
                             : screen.SSpnlSysConfigPrograms;
    }

    static void ClickPanel(frmDiagnostics &screen, qint16 nGroup, qint16 Index)
    {
        if (nGroup == 0)
            screen.SSpnlCommonPrograms_Click(Index);
        else if (nGroup == 1)
            screen.SSpnlDiagPrograms_Click(Index);
        else
            screen.SSpnlSysConfigPrograms_Click(Index);
    }

    static void Run(frmDiagnostics &screen, qint16 nGroup)
    {
        if (nGroup == 0)
            screen.SScmdRunCommon_Click();
        else if (nGroup == 1)
            screen.SScmdRunDiagnostics_Click();
        else
            screen.SScmdRunSysConfig_Click();
        // Draining lets everything the click posted happen before the caller inspects the link
        // calls and the controls.
        ControlsTest::DrainEvents();
    }

    static Label &Description(frmDiagnostics &screen, qint16 nGroup)
    {
        return nGroup == 0   ? screen.lblCommonDescription
               : nGroup == 1 ? screen.lblDiagnosticsDescription
                             : screen.lblSysConfigDescription;
    }

    static SSCommand &RunButton(frmDiagnostics &screen, qint16 nGroup)
    {
        return nGroup == 0   ? screen.SScmdRunCommon
               : nGroup == 1 ? screen.SScmdRunDiagnostics
                             : screen.SScmdRunSysConfig;
    }

    // Close, the group choices and the group's frame are usable again.
    static bool Unlocked(frmDiagnostics &screen, qint16 nGroup)
    {
        // fraDisplay is indexed by group, so only the given group's frame is checked; every group
        // option panel must be enabled as well.
        bool unlocked = screen.SScmdClose.Enabled() && screen.fraDisplay[nGroup].Enabled();
        for (SSPanel &choice : screen.SSpnlTypeOption)
            unlocked = unlocked && choice.Enabled();
        return unlocked;
    }
};

TEST_F(DiagnosticsScreenTest, LoadsTheListsAndShowsTheCommonGroup)
{
    frmDiagnostics &screen = OpenServiceMode();
    EXPECT_TRUE(screen.fraDisplay[0].Visible());
    EXPECT_FALSE(screen.fraDisplay[1].Visible());
    EXPECT_EQ(screen.ProgramGroup(), 0);
    EXPECT_EQ(screen.MessageFileStateValue(), 0);
    EXPECT_EQ(screen.SSpnlTypeOption[0].BackColor(), 0x80FFFFu);
    EXPECT_FALSE(screen.SScmdRunCommon.Enabled());
    EXPECT_EQ(screen.SSpnlCommonPrograms[0].Caption(), QStringLiteral("PRIME"));
    // Three diagnostics panels: index 0 plus DIAG1 and diag3, and the lower-case name keeps its
    // case in the caption.
    EXPECT_EQ(screen.SSpnlDiagPrograms.Count(), 3);
    EXPECT_EQ(screen.SSpnlDiagPrograms[1].Caption(), QStringLiteral("DIAG1"));
    EXPECT_EQ(screen.SSpnlDiagPrograms[2].Caption(), QStringLiteral("diag3"));
    EXPECT_EQ(screen.SSpnlSysConfigPrograms.Count(), 3);
    EXPECT_EQ(screen.lblSysConfigMain.Caption(), Text(529));
    // Two diagnostics programs fit on one page, so no next-page button is shown.
    EXPECT_FALSE(screen.SScmdNextPage[1].Visible());
    // Opening the service mode creates the link channel but leaves g_objSystem empty.
    EXPECT_TRUE(g_objLinkChannel);
    EXPECT_FALSE(g_objSystem);
}

TEST_F(DiagnosticsScreenTest, ChoosingAProgramShowsItsDescriptionAndWhetherItIsViewable)
{
    struct Case
    {
        qint16 group;
        const char *program;
        QString description;
        bool viewable;
    };
    // CFGB has no description, so it shows the NoDescriptionText string; the view button follows
    // the viewable flag of each program.
    const Case cases[] = {
        {0, "PRIME", QStringLiteral("Primes the lines."), false},
        {1, "DIAG1", QStringLiteral("Moves the motors"), true},
        {1, "diag3", QStringLiteral("Lower-case program"), true},
        {2, "CFGA", QStringLiteral("Writes the offsets."), true},
        {2, "CFGB", Text(NoDescriptionText), false},
    };
    frmDiagnostics &screen = OpenServiceMode();
    for (const Case &c : cases) {
        Choose(screen, c.group, QLatin1String(c.program));
        EXPECT_EQ(Description(screen, c.group).Caption(), c.description) << c.program;
        // Run is enabled for every chosen program here, whether or not it is viewable.
        EXPECT_TRUE(RunButton(screen, c.group).Enabled()) << c.program;
        EXPECT_EQ(screen.SSCommandView[c.group].Enabled(), c.viewable) << c.program;
    }
}

TEST_F(DiagnosticsScreenTest, AnEntryWithoutDescriptionChoosesNothing)
{
    // A program file holding only a comment line gives a panel with no description, so choosing it
    // leaves Run disabled and the label empty.
    WriteFile(ServiceDir() + QStringLiteral("/DIAG4.HEX"), "; step\r\n");
    frmDiagnostics &screen = OpenServiceMode();
    // The group is clicked here, so Choose finds it already shown and only clicks the panel.
    screen.SSpnlTypeOption_Click(1);
    Choose(screen, 1, QStringLiteral("DIAG4"));
    EXPECT_FALSE(screen.SScmdRunDiagnostics.Enabled());
    EXPECT_EQ(screen.lblDiagnosticsDescription.Caption(), QString());
}

TEST_F(DiagnosticsScreenTest, ClickingTheShownGroupKeepsTheChoiceAndCancelKeepsEverything)
{
    frmDiagnostics &screen = OpenServiceMode();
    Choose(screen, 0, QStringLiteral("PRIME"));
    Run(screen, 0);
    // Clicking the group already shown keeps the chosen program, so Run stays enabled.
    screen.SSpnlTypeOption_Click(0);
    EXPECT_TRUE(screen.SScmdRunCommon.Enabled());
    // An empty answer to the access prompt refuses entry: the group stays 0 and the state of 1
    // left by the run is untouched.
    ChooseSysConfig(screen, QString());
    EXPECT_EQ(screen.ProgramGroup(), 0);
    EXPECT_EQ(screen.MessageFileStateValue(), 1);
    EXPECT_EQ(screen.lblCommonDescription.Caption(), Text(ProgramStartedText));
}

// A run's transfers and commands, after the steps that lead to it.
struct RunCase
{
    const char *name;
    // Runs made before the measured one, as (group, program) pairs; they set the message-file
    // state that decides which .MES file goes first.
    std::vector<std::pair<qint16, const char *>> earlierRuns;
    qint16 group;
    const char *program;
    // The measured run's expected FILE and CMD calls, in order.
    QStringList calls;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const RunCase &c, std::ostream *out)
{
    *out << c.name;
}

// Runs one test body per RunCase, using the screen helpers of DiagnosticsScreenTest.
class RunSequenceTest : public DiagnosticsScreenTest, public ::testing::WithParamInterface<RunCase>
{};

TEST_P(RunSequenceTest, SendsTheFilesInOrderThenTheCommand)
{
    const RunCase c = GetParam();
    frmDiagnostics &screen = OpenServiceMode();
    for (const auto &[group, program] : c.earlierRuns) {
        Choose(screen, group, QLatin1String(program));
        Run(screen, group);
    }
    Choose(screen, c.group, QLatin1String(c.program));
    // Cleared after the earlier runs and the choice, so only the measured run's calls are
    // compared.
    m_link->calls.clear();
    Run(screen, c.group);
    EXPECT_EQ(FileCalls(), c.calls);
    const QStringList &calls = m_link->calls;
    ASSERT_GE(calls.size(), 6);
    // Every run starts with the same three link calls and ends with the same three, around the
    // transfers; at least six calls means both are present.
    EXPECT_EQ(calls.mid(0, 3), (QStringList{"MODE 0", "SETTINGB 0", "PREPARE 0"}));
    EXPECT_EQ(calls.mid(calls.size() - 3), (QStringList{"SETTINGC 26", "MODE 1", "MODE 2"}));
    EXPECT_EQ(Description(screen, c.group).Caption(), Text(ProgramStartedText));
    // The state is 1 right after every run here; changing groups after a system-configuration run
    // moves it to 2, as a later test shows.
    EXPECT_EQ(screen.MessageFileStateValue(), 1);
    EXPECT_TRUE(Unlocked(screen, c.group));
}

// The first system-configuration run sends SERVICE.MES first, a second one sends no message file,
// and the next run from another group sends STANDARD.MES first. Runs after that send none. diag3
// keeps its case in the file name but is upper-cased in the command.
INSTANTIATE_TEST_SUITE_P(
    Runs, RunSequenceTest,
    ::testing::Values(
        RunCase{"FirstCommonRun",
                {},
                0,
                "PRIME",
                {"FILE PRIME.HEX", "FILE instrument.cfg", "CMD PRIME R"}},
        RunCase{"FirstSysConfigRun",
                {},
                2,
                "CFGA",
                {"FILE SERVICE.MES", "FILE CFGA.CFG", "FILE instrument.cfg", "CMD CFGA R"}},
        RunCase{"SecondSysConfigRun",
                {{2, "CFGA"}},
                2,
                "CFGB",
                {"FILE CFGB.CFG", "FILE instrument.cfg", "CMD CFGB R"}},
        RunCase{"CommonRunAfterSysConfig",
                {{2, "CFGA"}},
                0,
                "PRIME",
                {"FILE STANDARD.MES", "FILE PRIME.HEX", "FILE instrument.cfg", "CMD PRIME R"}},
        RunCase{"DiagnosticsRunAfterSysConfigAndCommonGroup",
                {{2, "CFGA"}, {0, "PRIME"}},
                1,
                "diag3",
                {"FILE diag3.HEX", "FILE instrument.cfg", "CMD DIAG3 R"}}),
    [](const ::testing::TestParamInfo<RunCase> &info) { return info.param.name; });

// Two group changes after a system-configuration run leave the standard file owed (state 2), so
// the next diagnostics run sends STANDARD.MES first.
TEST_F(DiagnosticsScreenTest, TheStandardFileOwedStaysOwedAcrossGroupChanges)
{
    frmDiagnostics &screen = OpenServiceMode();
    Choose(screen, 2, QStringLiteral("CFGA"));
    Run(screen, 2);
    screen.SSpnlTypeOption_Click(0);
    screen.SSpnlTypeOption_Click(1);
    EXPECT_EQ(screen.MessageFileStateValue(), 2);
    Choose(screen, 1, QStringLiteral("DIAG1"));
    m_link->calls.clear();
    Run(screen, 1);
    EXPECT_EQ(FileCalls(), (QStringList{"FILE STANDARD.MES", "FILE DIAG1.HEX",
                                        "FILE instrument.cfg", "CMD DIAG1 R"}));
}

TEST_F(DiagnosticsScreenTest, TheSysConfigRunCopiesTheConfigurationFileInItsOwnFolder)
{
    frmDiagnostics &screen = OpenServiceMode();
    Choose(screen, 2, QStringLiteral("CFGA"));
    Run(screen, 2);
    // The configuration copy is left as instrument.tmp in the configuration folder, and no
    // conf.tmp remains in the temp path.
    QFile copy(ConfigDir() + QStringLiteral("/instrument.tmp"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("config\r\n"));
    EXPECT_FALSE(QFile::exists(tempPath(QStringLiteral("conf.tmp"))));
}

TEST_F(DiagnosticsScreenTest, ControlsAreLockedDuringTransfersAndComeBackOnEveryFailure)
{
    frmDiagnostics &screen = OpenServiceMode();
    std::vector<bool> lockedAtTransfer;
    // Called on each transfer, it records whether the screen was locked at that moment; every
    // entry must be true at the end.
    m_link->duringTransfer = [&] {
        lockedAtTransfer.push_back(!Unlocked(screen, 0));
    };
    Choose(screen, 0, QStringLiteral("PRIME"));

    // The instrument refuses the program file: no command, nothing changes.
    m_link->refusedFiles = {QStringLiteral("PRIME.HEX")};
    // A refused program file means no command is sent, the state stays 0 and the description stays
    // the program's own.
    Run(screen, 0);
    EXPECT_TRUE(Unlocked(screen, 0));
    EXPECT_FALSE(FileCalls().contains(QStringLiteral("CMD PRIME R")));
    EXPECT_EQ(screen.MessageFileStateValue(), 0);
    EXPECT_EQ(screen.lblCommonDescription.Caption(), QStringLiteral("Primes the lines."));

    // The instrument refuses the command after the transfers.
    m_link->refusedFiles.clear();
    m_link->refuseCommands = true;
    // The files went through but the command was refused: the controls are unlocked, the state is
    // still 0, and the description does not claim a started program.
    Run(screen, 0);
    EXPECT_TRUE(Unlocked(screen, 0));
    EXPECT_EQ(screen.MessageFileStateValue(), 0);
    EXPECT_NE(screen.lblCommonDescription.Caption(), Text(ProgramStartedText));

    // The message file setting matches nothing.
    m_link->refuseCommands = false;
    // A message-file pattern that matches no file stops the system-configuration run before any
    // transfer.
    New<Registry>()->Save(Settings::MesgFile, ServiceDir() + QStringLiteral("/NONE*.MES"));
    Choose(screen, 2, QStringLiteral("CFGA"));
    m_link->calls.clear();
    Run(screen, 2);
    EXPECT_TRUE(Unlocked(screen, 2));
    EXPECT_TRUE(FileCalls().isEmpty());

    // Shows the lock was actually observed, because at least one transfer happened across the
    // three attempts.
    ASSERT_FALSE(lockedAtTransfer.empty());
    for (bool locked : lockedAtTransfer)
        EXPECT_TRUE(locked);
}

TEST_F(DiagnosticsScreenTest, AMissingProgramFileStopsTheRun)
{
    frmDiagnostics &screen = OpenServiceMode();
    Choose(screen, 1, QStringLiteral("DIAG1"));
    // Removing the file after the choice leaves the panel in place; the transfer of DIAG1.HEX is
    // attempted, nothing follows it and the state stays 0.
    QFile::remove(ServiceDir() + QStringLiteral("/DIAG1.HEX"));
    Run(screen, 1);
    EXPECT_EQ(FileCalls(), QStringList{"FILE DIAG1.HEX"});
    EXPECT_TRUE(Unlocked(screen, 1));
    EXPECT_EQ(screen.MessageFileStateValue(), 0);
}

TEST_F(DiagnosticsScreenTest, TwoConfigurationFilesEndTheServiceMode)
{
    // A second .cfg in the configuration folder makes the run end the service mode: the screen
    // unloads, start-up shows and the link channel is gone.
    WriteFile(ConfigDir() + QStringLiteral("/second.cfg"), "second\r\n");
    frmDiagnostics &screen = OpenServiceMode();
    Choose(screen, 0, QStringLiteral("PRIME"));
    Run(screen, 0);
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmDiagnostics")));
    EXPECT_TRUE(IsShown(QStringLiteral("frmStartup")));
    EXPECT_FALSE(g_objLinkChannel);
}

TEST_F(DiagnosticsScreenTest, ViewSendsOnlyTheCommandEvenWhileAFileIsOwedAndSaysSo)
{
    frmDiagnostics &screen = OpenServiceMode();
    Choose(screen, 2, QStringLiteral("CFGA"));
    Run(screen, 2);
    Choose(screen, 1, QStringLiteral("diag3"));
    m_link->calls.clear();
    // View sends only its V command and no files, even though the system-configuration run left
    // the standard file owed (state 2).
    screen.SSCommandView_Click(1);
    EXPECT_EQ(m_link->calls, QStringList{"CMD DIAG3 V"});
    EXPECT_EQ(screen.MessageFileStateValue(), 2);
    EXPECT_EQ(Description(screen, 1).Caption(), Text(ProgramShownText));
    // After a run the description says what the view did, not what the run did.
    Run(screen, 1);
    EXPECT_EQ(Description(screen, 1).Caption(), Text(ProgramStartedText));
    screen.SSCommandView_Click(1);
    EXPECT_EQ(Description(screen, 1).Caption(), Text(ProgramShownText));

    // A refused view command leaves the screen loaded.
    m_link->refuseCommands = true;
    screen.SSCommandView_Click(1);
    EXPECT_TRUE(IsLoaded(QStringLiteral("frmDiagnostics")));
}

TEST_F(DiagnosticsScreenTest, CloseSendsTheStandardFileBackOnlyFromTheSysConfigGroup)
{
    struct Case
    {
        bool leaveGroup;
        bool restored;
    };
    // Closing from the system-configuration group sends STANDARD.MES back, while closing after
    // leaving it does not; each pass unloads every form so the next opens fresh.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        frmDiagnostics &screen = OpenServiceMode();
        Choose(screen, 2, QStringLiteral("CFGA"));
        Run(screen, 2);
        if (c.leaveGroup)
            screen.SSpnlTypeOption_Click(0);
        m_link->calls.clear();
        screen.SScmdClose_Click();
        ControlsTest::DrainEvents();
        EXPECT_EQ(FileCalls().contains(QStringLiteral("FILE STANDARD.MES")), c.restored);
        EXPECT_FALSE(IsLoaded(QStringLiteral("frmDiagnostics")));
        EXPECT_TRUE(IsShown(QStringLiteral("frmStartup")));
        for (Form *form : Forms())
            form->Unload();
        ControlsTest::DrainEvents();
    }
}

TEST_F(DiagnosticsScreenTest, CloseKeepsTheRecoveryMarkOfAnUnfinishedSession)
{
    // The recovery mark set before opening must survive Close, while Close still leaves no error
    // channel and no port.
    New<Registry>()->SaveBoolean(Settings::RecoveryMode, true);
    frmDiagnostics &screen = OpenServiceMode();
    screen.SScmdClose_Click();
    ControlsTest::DrainEvents();
    EXPECT_EQ(New<Registry>()->GetBoolean(Settings::RecoveryMode), true);
    EXPECT_FALSE(g_objErrorChannel);
    EXPECT_FALSE(g_objPort);
}

TEST_F(DiagnosticsScreenTest, CloseWorksWhenTheLoadStoppedBeforeTheLinkExisted)
{
    // A port factory that throws stops the load before the link channel exists; Close must still
    // unload the screen and return to start-up.
    ComponentRegistry::instance().registerFactory<PortFactory>(
        []() -> std::shared_ptr<PortFactory> {
            throw ComError(InstrumentLinkError::PortNotOpened, QStringLiteral("PortFactory"),
                           QStringLiteral("no port"));
        });
    frmDiagnostics &screen = OpenServiceMode();
    EXPECT_FALSE(g_objLinkChannel);
    screen.SScmdClose_Click();
    ControlsTest::DrainEvents();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmDiagnostics")));
    EXPECT_TRUE(IsShown(QStringLiteral("frmStartup")));
}

TEST_F(DiagnosticsScreenTest, MoreProgramsThanAPageHoldsArePagedWithoutOverlap)
{
    // 78 added programs plus DIAG1 and diag3 make 80; with one page of panels plus index 0, page
    // one shows 63 and page two 17, and 63 + 17 = 80.
    AddDiagnosticsPrograms(78); // with DIAG1 and diag3: 80
    frmDiagnostics &screen = OpenServiceMode();
    screen.SSpnlTypeOption_Click(1);
    EXPECT_EQ(screen.SSpnlDiagPrograms.Count(), 1 + ProgramPanelLayout::PanelsPerPage);
    EXPECT_TRUE(screen.SScmdNextPage[1].Visible());
    EXPECT_FALSE(screen.SScmdPreviousPage[1].Enabled());
    const auto visible = [&screen] {
        qint32 count = 0;
        for (SSPanel &panel : screen.SSpnlDiagPrograms) {
            if (panel.Visible()) {
                ++count;
                // Each visible panel must end above the top of the description label.
                EXPECT_LT(panel.Top() + panel.Height(), ProgramPanelLayout::DescriptionTop);
            }
        }
        return count;
    };
    EXPECT_EQ(visible(), 63);
    EXPECT_EQ(screen.SSpnlDiagPrograms[1].Caption(), QStringLiteral("DIAG001"));

    // The choice made on page one does not carry over, so Run is disabled after paging.
    Choose(screen, 1, QStringLiteral("DIAG001"));
    screen.SScmdNextPage_Click(1);
    EXPECT_EQ(screen.ProgramPage(1), 1);
    EXPECT_EQ(visible(), 17);
    EXPECT_EQ(screen.SSpnlDiagPrograms[1].Caption(), QStringLiteral("DIAG064"));
    // diag3 comes last, on panel 17, after DIAG064 to DIAG078 and DIAG1.
    EXPECT_EQ(screen.SSpnlDiagPrograms[17].Caption(), QStringLiteral("diag3"));
    EXPECT_FALSE(screen.SScmdRunDiagnostics.Enabled());
    EXPECT_FALSE(screen.SScmdNextPage[1].Enabled());
    // The page label is Text(5324) filled with page 2 of 2.
    EXPECT_EQ(screen.lblPage[1].Caption(), Text(5324).arg(2).arg(2));

    Choose(screen, 1, QStringLiteral("DIAG064"));
    m_link->calls.clear();
    Run(screen, 1);
    EXPECT_TRUE(FileCalls().contains(QStringLiteral("CMD DIAG064 R")));
}

// The routine programs need no code: the start-up screen opens the service mode at once, and
// only the system-configuration group asks for the maker's code.
TEST_F(DiagnosticsScreenTest, OnlyTheSysConfigGroupAsksForTheMakersCode)
{
    frmStartup &startup = DefaultInstance<frmStartup>();
    startup.Show();
    ControlsTest::DrainEvents();
    frmDiagnostics &screen = DefaultInstance<frmDiagnostics>();
    {
        // An access prompt raised while this lives would be answered with an empty entry and show
        // up in Answered(); the routine groups and a PRIME run must raise none.
        const PromptAnswerer unexpected{QString()};
        // Pressing the start-up screen's Diagnostics button opens the service mode directly.
        startup.SScmdMain[frmStartup::Diagnostics].setValue(true);
        ControlsTest::DrainEvents();
        ASSERT_TRUE(IsShown(QStringLiteral("frmDiagnostics")));
        for (const qint16 group : {qint16(1), qint16(0)}) {
            screen.SSpnlTypeOption_Click(group);
            EXPECT_EQ(screen.ProgramGroup(), group);
        }
        Choose(screen, 0, QStringLiteral("PRIME"));
        Run(screen, 0);
        EXPECT_TRUE(FileCalls().contains(QStringLiteral("CMD PRIME R")));
        EXPECT_FALSE(unexpected.Answered()) << "a routine program asked for the code";
    }
    // An empty answer leaves group 0; the code in lower case passes and opens the
    // system-configuration group.
    ChooseSysConfig(screen, QString());
    EXPECT_EQ(screen.ProgramGroup(), 0);
    ChooseSysConfig(screen, QStringLiteral("m4tval"));
    EXPECT_EQ(screen.ProgramGroup(), MessageFileState::SysConfigGroup);
}

// --- the handler of the instrument's service messages ------------------------------------

// Takes every command, or refuses every one.
class ScriptedController final : public InstrumentController
{
public:
    // ReadyForDownload always says yes and the other hooks do nothing; only SendCommand's answer
    // changes, following m_bTakes.
    explicit ScriptedController(bool bTakes) : m_bTakes(bTakes) {}
    void SetPort(std::shared_ptr<InstrumentPort>) override {}
    void SetErrorChannel(std::shared_ptr<EventChannel>) override {}
    void SetLinkChannel(std::shared_ptr<EventChannel>) override {}
    bool ReadyForDownload() override { return true; }
    bool SendCommand(const QString &) override { return m_bTakes; }
    void Close() override {}

private:
    bool m_bTakes;
};

// Collects the window's list entries in order, for comparison as one list.
QStringList Lines(const frmServiceMessages &window)
{
    QStringList lines;
    for (qint32 n = 0; n < window.lstMessages.ListCount(); ++n)
        lines.append(window.lstMessages.List(n));
    return lines;
}

TEST_F(DiagnosticsScreenTest, TheHandlerShowsWhatTheInstrumentSaysAndReportsRefusals)
{
    // Each link event adds a line to the service-messages window, which the handler shows; the
    // start, stop, done and fault texts are filled with the program name or the fault code and
    // text.
    DiagnosticsMessageHandlerClass handler;
    handler.OnPublisherEvent(LinkEvent::ServiceProgramStarted, QStringLiteral("PRIME"));
    handler.OnPublisherEvent(LinkEvent::ServiceText, QStringLiteral("PRIME: Priming"));
    handler.OnPublisherEvent(LinkEvent::TransferProgress, 50);
    handler.OnPublisherEvent(LinkEvent::ServiceProgramStopped, QStringLiteral("PRIME"));
    handler.OnPublisherEvent(LinkEvent::ServiceProgramDone, QStringLiteral("PRIME"));
    handler.OnPublisherEvent(LinkEvent::InstrumentFault,
                             QVariantMap{{"Code", 12}, {"Text", "Probe blocked"}});
    frmServiceMessages *window = nullptr;
    // The window is found among the open forms, and the first frmServiceMessages is kept.
    for (Form *form : Forms())
        window = window ? window : qobject_cast<frmServiceMessages *>(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Lines(*window),
              (QStringList{Text(5611).arg("PRIME"), "PRIME: Priming", Text(5612).arg("PRIME"),
                           Text(5613).arg("PRIME"), Text(5614).arg(12).arg("Probe blocked")}));

    // Each command's lines stand alone: a view does not run on under the run's lines.
    handler.SetController(std::make_shared<ScriptedController>(true));
    // Sending a new command clears the window, so only the line that arrives after it is listed.
    handler.SendCommand(QStringLiteral("PRIME V"));
    handler.OnPublisherEvent(LinkEvent::ServiceText, QStringLiteral("PRIME step 1: fill"));
    EXPECT_EQ(Lines(*window), QStringList{"PRIME step 1: fill"});
    EXPECT_TRUE(window->Visible());

    // No controller gives NoPort and a refusing controller gives CommandRefused, both thrown as
    // ComError.
    const std::pair<std::shared_ptr<InstrumentController>, qint32> cases[] = {
        {nullptr, InstrumentLinkError::NoPort},
        {std::make_shared<ScriptedController>(false), DiagnosticsError::CommandRefused}};
    for (const auto &[controller, number] : cases) {
        handler.SetController(controller);
        try {
            handler.SendCommand(QStringLiteral("PRIME R"));
            // Reaching this line means SendCommand returned instead of throwing.
            FAIL() << "sent";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), number);
        }
    }
}

// --- the access prompt ------------------------------------------------------------------

class PasswordTest : public ServiceFixture
{
protected:
    // Tests hold the prompt through QPointer and check both isNull() and IsLoaded(), because a
    // granted entry unloads it.
    frmPassword *OpenPrompt()
    {
        auto *prompt = new frmPassword;
        prompt->Show();
        ControlsTest::DrainEvents();
        return prompt;
    }

    static void Enter(frmPassword &prompt, const QString &sEntry)
    {
        prompt.txtPassword.setText(sEntry);
        // Setting the OK button's value stands for a click.
        prompt.SScmdOK.setValue(true);
        ControlsTest::DrainEvents();
    }
};

TEST_F(PasswordTest, OnlyTheMakersCodeWhateverItsCaseLetsThroughAndCancelSaysSo)
{
    struct Case
    {
        const char *entry;
        bool granted;
    };
    // Letter case is ignored but spaces are not: a leading space fails, as do another word and an
    // empty entry.
    const Case cases[] = {
        {"M4TVAL", true}, {"m4tVal", true}, {" M4TVAL", false}, {"PLOVERS", false}, {"", false}};
    for (const Case &c : cases) {
        QPointer<frmPassword> prompt = OpenPrompt();
        EXPECT_EQ(prompt->lblTitle.Caption(), Text(1144));
        Enter(*prompt, QLatin1String(c.entry));
        EXPECT_EQ(prompt.isNull() || !prompt->IsLoaded(), c.granted) << c.entry;
        // A refused entry leaves the prompt up with the title Text(265), an empty box and bCancel
        // false; Cancel then closes it before the next case.
        if (prompt && prompt->IsLoaded()) {
            EXPECT_EQ(prompt->lblTitle.Caption(), Text(265));
            EXPECT_TRUE(prompt->txtPassword.Text().isEmpty());
            EXPECT_FALSE(prompt->bCancel);
            prompt->SScmdCancel.setValue(true);
            ControlsTest::DrainEvents();
        }
    }
}

TEST_F(PasswordTest, EnterInTheBoxGivesTheCodeAsOKDoes)
{
    QPointer<frmPassword> prompt = OpenPrompt();
    ControlsTest::Focus(prompt->txtPassword);
    ControlsTest::TypeText(prompt->txtPassword, QStringLiteral("m4tval"));
    // Return in the text box gives the code just as OK does, and the prompt closes without
    // cancelling.
    ControlsTest::PressKey(prompt->txtPassword, Qt::Key_Return);
    ControlsTest::DrainEvents();
    EXPECT_TRUE(prompt.isNull() || !prompt->IsLoaded());
    EXPECT_TRUE(prompt.isNull() || !prompt->bCancel);
}

TEST_F(PasswordTest, AfterFiveWrongEntriesTheOperatorIsToldToWait)
{
    // The access-code clock is held so the wait that follows five failures is still running when
    // the right code is entered.
    holdAccessCodeClock();
    QPointer<frmPassword> prompt = OpenPrompt();
    for (qint32 n = 0; n < 5; ++n)
        Enter(*prompt, QStringLiteral("WRONG"));
    Enter(*prompt, MakerCode);
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->IsLoaded());
    // Even MakerCode is turned away during the wait, and the title shows a wait of 30.
    EXPECT_EQ(prompt->lblTitle.Caption(), Text(5615).arg(30));
    prompt->SScmdCancel.setValue(true);
    ControlsTest::DrainEvents();
    // Cancel during the wait closes the prompt with bCancel set.
    EXPECT_TRUE(prompt.isNull() || prompt->bCancel);
}

} // namespace
