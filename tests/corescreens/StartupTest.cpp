// The start-up screen's other commands: quality control, the service mode gate, the event
// viewer and the shut-down.
#include "CoreScreensFixture.h"

#include "components/ComponentRegistry.h"
#include "components/DiagnosticsMessageHandler.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "qc/frmControlEntry.h"
#include "qc/frmQCChoice.h"
#include "service/frmDiagnostics.h"

#include <QFile>
#include <QTest>

using namespace ControlsTest;

namespace {

// How long a display may take to give the keyboard to a window the program shows.
constexpr int KeyboardPatienceMs = 10000;
constexpr qint32 NotAcceptedText = 5103;
constexpr qint32 DiagnosticsListsText = 1268;
constexpr qint32 ViewListText = 1457;

class StartupTest : public CoreScreensFixture
{
protected:
    void SetUp() override
    {
        CoreScreensFixture::SetUp();
        AddOperator();
    }

    void Press(qint16 nCommand)
    {
        DefaultInstance<frmStartup>().SScmdMain[nCommand].setValue(true);
        ControlsTest::DrainEvents();
    }

    // Presses the command and answers the modal message it shows; the message's text.
    QString PressAndAnswer(qint16 nCommand, qint32 nAnswer)
    {
        QString shown;
        WhenShown answer([this, nAnswer, &shown] {
            shown = OpenMessageText();
            return Answer(nAnswer);
        });
        Press(nCommand);
        EXPECT_TRUE(answer.Done());
        return shown;
    }

    // Chooses in the modal QC chooser that the QC command opens.
    void ChooseQC(qint32 nChoice)
    {
        WhenShown choose([nChoice] {
            for (Form *form : Forms()) {
                auto *chooser = qobject_cast<frmQCChoice *>(form);
                if (chooser && chooser->Visible()) {
                    chooser->SScmdButton[static_cast<qint16>(nChoice)].setValue(true);
                    return true;
                }
            }
            return false;
        });
        Press(frmStartup::QualityControl);
        EXPECT_TRUE(choose.Done());
    }

    QString WriteList(const QString &sName, const QByteArray &content)
    {
        const QString path = tempPath(sName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }
};

// Run TESSARYN has the keyboard whenever the screen comes to view: at the program's start,
// after a log-in box was cancelled (from Kestrin's button), and after a log-off with its backup.
TEST_F(StartupTest, TheRunButtonHasTheKeyboardEachTimeTheScreenComesToView)
{
    // On a display the keyboard reaches the screen once the window system has activated it.
    const auto runHasKeyboard = [] {
        return QTest::qWaitFor(
            [] {
                return HasFocus(DefaultInstance<frmStartup>().SScmdMain[frmStartup::RunStandard]);
            },
            KeyboardPatienceMs);
    };
    ShowStartup();
    EXPECT_TRUE(runHasKeyboard()) << "at the start";

    PressTab();
    ASSERT_TRUE(HasFocus(DefaultInstance<frmStartup>().SScmdMain[frmStartup::RunKestrin]));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    DrainEvents();
    ASSERT_NE(OpenLogin(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    DrainEvents();
    ASSERT_EQ(OpenLogin(), nullptr);
    EXPECT_TRUE(runHasKeyboard()) << "after the log-in box was cancelled";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    DrainEvents();
    EnterLogin(OperatorID, OperatorPassword);
    ASSERT_EQ(New<Session>()->Mode(), Session::StandardMode);
    Toolbar().SScmdToolBar[frmToolBar::LogOffButton].setValue(true);
    DrainEvents();
    ASSERT_TRUE(IsShown(QStringLiteral("frmStartup")));
    EXPECT_TRUE(runHasKeyboard()) << "after the log-off";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    DrainEvents();
    EXPECT_NE(OpenLogin(), nullptr);
}

TEST_F(StartupTest, ControlEntryFromTheStartupScreenAsksForALogInFirst)
{
    ShowStartup();
    ChooseQC(frmQCChoice::ControlEntry);
    ASSERT_NE(OpenLogin(), nullptr);
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmControlEntry")));
    OpenLogin()->SScmdAction[1].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmControlEntry"))) << "Cancel opens nothing";
    EXPECT_TRUE(DefaultInstance<frmStartup>().Enabled());

    ChooseQC(frmQCChoice::ControlEntry);
    EnterLogin(OperatorID, QStringLiteral("not-the-password"));
    EXPECT_EQ(OpenMessageText(), Text(NotAcceptedText));
    ASSERT_TRUE(Answer(MsgAnswer::OK));
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmControlEntry")));

    EnterLogin(OperatorID, OperatorPassword);
    ASSERT_TRUE(IsShown(QStringLiteral("frmControlEntry")));
    frmControlEntry &entry = DefaultInstance<frmControlEntry>();
    EXPECT_TRUE(entry.m_bFromStartupScreen);
    EXPECT_EQ(entry.Top(), 0) << "over the whole screen";
    EXPECT_EQ(New<Session>()->Mode(), Session::NoSession) << "no session is started";
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmToolBar")));

    entry.SScmdClose.setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmControlEntry")));
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmToolBar")));
    EXPECT_TRUE(IsShown(QStringLiteral("frmStartup")));
}

TEST_F(StartupTest, ProgramsTheSettingsDoNotNameAreNotStartedAndTheOperatorIsTold)
{
    ShowStartup();
    EXPECT_EQ(PressAndAnswer(frmStartup::EventViewer, MsgAnswer::OK),
              QStringLiteral("No program is set up for this function: set"
                             " PATH_TO_EVENTVIEWEREXE in section [Paths] of the settings."));

    WhenShown answer([this] { return Answer(MsgAnswer::OK); });
    ChooseQC(frmQCChoice::Graphs);
    EXPECT_TRUE(answer.Done());
    EXPECT_EQ(g_lQCGraphProcessID, 0);
    EXPECT_EQ(New<Registry>()->Get(Settings::QCGraphProcessID), QStringLiteral("0"));
    EXPECT_TRUE(DefaultInstance<frmStartup>().Enabled());
}

TEST_F(StartupTest, TheServiceModeOpensOnlyWithAllThreeProgramListsFilled)
{
    const QString filled = WriteList(QStringLiteral("filled.txt"), "PROGRAM,Description\n");
    const QString empty = WriteList(QStringLiteral("empty.txt"), "");
    const QString missing = tempPath(QStringLiteral("missing.txt"));
    struct Case
    {
        QString hex;
        QString cfg;
        QString view;
        qint32 notice; // 0: the service mode opens
    };
    const Case cases[] = {
        {missing, filled, filled, DiagnosticsListsText},
        {filled, empty, filled, DiagnosticsListsText},
        {filled, filled, missing, ViewListText},
        {filled, filled, empty, ViewListText},
        {QString(), QString(), QString(), DiagnosticsListsText},
        {filled, filled, filled, 0},
    };
    ShowStartup();
    for (const Case &c : cases) {
        const auto registry = New<Registry>();
        registry->Save(Settings::HexDat, c.hex);
        registry->Save(Settings::CfgDat, c.cfg);
        registry->Save(Settings::ViewDiagnosticsTxt, c.view);
        if (c.notice != 0) {
            EXPECT_EQ(PressAndAnswer(frmStartup::Diagnostics, MsgAnswer::OK), Text(c.notice));
            EXPECT_FALSE(IsLoaded(QStringLiteral("frmDiagnostics")));
        } else {
            Press(frmStartup::Diagnostics);
            EXPECT_TRUE(IsShown(QStringLiteral("frmDiagnostics")));
            DefaultInstance<frmDiagnostics>().SScmdClose_Click();
            ControlsTest::DrainEvents();
            EXPECT_TRUE(IsShown(QStringLiteral("frmStartup")));
        }
    }
}

// One mode on the desktop at a time. From the Diagnostics press on (the service mode's load
// handles events, and the operator may click meanwhile) the start-up screen starts nothing; once
// the service screen is on view the start-up screen stays loaded but off the desktop, so that
// its activation (as Alt+Tab or the window manager asks it) leaves the service screen in front,
// and none of its commands acts. The service mode's Close brings back a start-up screen whose
// commands work.
TEST_F(StartupTest, WhileTheServiceModeIsUpTheStartupScreenStartsNothing)
{
    const QString list = WriteList(QStringLiteral("filled.txt"), "PROGRAM,Description\n");
    const auto registry = New<Registry>();
    for (const RegistrySetting &key :
         {Settings::HexDat, Settings::CfgDat, Settings::ViewDiagnosticsTxt})
        registry->Save(key, list);
    frmStartup &startup = ShowStartup();
    // The operator clicks Run while the service mode loads: its message handler is made then.
    bool bLoginDuringLoad = false;
    ComponentRegistry::instance().registerFactory<DiagnosticsMessageHandler>(
        [this, &startup, &bLoginDuringLoad, handler = New<DiagnosticsMessageHandler>()] {
            ClickOn(startup.SScmdMain[frmStartup::RunStandard]);
            bLoginDuringLoad = OpenLogin() != nullptr;
            return handler;
        });

    ClickOn(startup.SScmdMain[frmStartup::Diagnostics]);
    frmDiagnostics &service = DefaultInstance<frmDiagnostics>();
    ASSERT_TRUE(service.Visible());
    EXPECT_FALSE(bLoginDuringLoad) << "Run opened the log-in box while the service mode loaded";
    EXPECT_TRUE(IsLoaded(QStringLiteral("frmStartup")));
    EXPECT_FALSE(startup.Visible());

    WindowOf(startup)->activateWindow();
    ControlsTest::DrainEvents();
    EXPECT_EQ(FormsInWindowOrder().last(), &service);
    EXPECT_FALSE(startup.Visible());

    // Whatever a command would open is closed again at once, and named.
    QStringList opened;
    WhenShown closeWhatOpens([this, &opened] {
        for (Form *form : Forms()) {
            if (!form->Visible())
                continue;
            if (auto *chooser = qobject_cast<frmQCChoice *>(form)) {
                opened.append(form->Name());
                chooser->SScmdButton[frmQCChoice::Close].setValue(true);
            } else if (qobject_cast<frmMessage *>(form)) {
                opened.append(form->Name());
                if (!Answer(MsgAnswer::No))
                    Answer(MsgAnswer::OK);
            }
        }
        return false;
    });
    for (SSCommand &command : startup.SScmdMain) {
        SCOPED_TRACE(command.Tag().toStdString());
        command.setValue(true);
        ControlsTest::DrainEvents();
        EXPECT_TRUE(opened.isEmpty()) << opened.join(',').toStdString();
        opened.clear();
        EXPECT_EQ(OpenLogin(), nullptr);
        EXPECT_TRUE(IsLoaded(QStringLiteral("frmStartup")));
        EXPECT_TRUE(service.Visible());
        EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    }

    ClickOn(service.SScmdClose);
    ASSERT_TRUE(IsShown(QStringLiteral("frmStartup")));
    frmStartup &again = DefaultInstance<frmStartup>();
    EXPECT_TRUE(again.Enabled());
    ClickOn(again.SScmdMain[frmStartup::RunStandard]);
    EXPECT_NE(OpenLogin(), nullptr) << "Run works again after the service mode";
}

TEST_F(StartupTest, ShutDownAsksAndEndsOnlyOnYes)
{
    ShowStartup();
    PressAndAnswer(frmStartup::ShutDownProgram, MsgAnswer::No);
    EXPECT_TRUE(IsShown(QStringLiteral("frmStartup")));
    EXPECT_TRUE(g_objStringTable);

    PressAndAnswer(frmStartup::ShutDownProgram, MsgAnswer::Yes);
    EXPECT_TRUE(Forms().isEmpty()) << LoadedForms().join(',').toStdString();
    EXPECT_FALSE(g_objStringTable);
    EXPECT_FALSE(g_objFormatter);
}

} // namespace
