// Log-off and the mode switch from the toolbar: the session-end questions, the way back to the
// start-up screen, and what is left on view when a step fails.
#include "CoreScreensFixture.h"

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/EventLog.h"
#include "components/QCData.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/store/qcentry/QCDECollabFactoryClass.h"
#include "support/MessageAnswerer.h"

#include <QAction>
#include <QDir>

namespace {

// Numbers of texts in the string table, looked up through Text(): the log-off question for each
// pending kind of work, and the check and the notice of the mode switch.
constexpr qint32 LogOffKind1Text = 1200;
constexpr qint32 LogOffKind0Text = 179;
constexpr qint32 LogOffKind2Text = 181;
constexpr qint32 SwitchCheckText = 558;
constexpr qint32 SwitchNoticeText = 213;

// The event log of the test: what was written after the error channel was gone.
class RecordingEventLog final : public EventLog
{
public:
    // The list is shared with the fixture, so every instance the registered factory makes appends
    // to the one list the test reads, however often the event log is created anew.
    explicit RecordingEventLog(std::shared_ptr<QStringList> entries) : m_entries(std::move(entries))
    {}
    // Each text is kept verbatim; the failed-end test searches the joined entries for the handler
    // trail.
    void WriteError(const QString &sText) override { m_entries->append(sText); }

private:
    std::shared_ptr<QStringList> m_entries;
};

// What reaches the error monitor during the session, by source.
class ErrorChannelRecorder final : public ISubscriber
{
public:
    // The event ID is ignored and only the Source of the data map is kept, so a report without a
    // Source adds an empty string; true is returned for every event.
    bool OnPublisherEvent(qint32 lEventID, const QVariant &vData) override
    {
        Q_UNUSED(lEventID);
        sources.append(vData.toMap().value(QStringLiteral("Source")).toString());
        return true;
    }
    QStringList sources;
};

// The QC data component, which refuses the end of the session once told to: ShutDown then
// fails after it has run its steps.
class RefusingQCFactory final : public QCDECollabFactory
{
public:
    // The flag is shared with the test, which can set it after this factory is registered, between
    // the session's start and the step that ends it.
    explicit RefusingQCFactory(std::shared_ptr<bool> refuse) : m_refuse(std::move(refuse)) {}

    // With the flag set a ComError is thrown and the wrapped factory's OnShutDown is not reached;
    // with it clear the call is passed on unchanged.
    void OnShutDown() override
    {
        if (*m_refuse)
            throw ComError(AppErrorNumber(30998), QStringLiteral("RefusingQCFactory"),
                           QStringLiteral("The QC data could not be closed"));
        m_factory.OnShutDown();
    }
    // Every collab getter forwards to the wrapped factory, so the QC data behave as usual and only
    // the shut-down differs.
    std::shared_ptr<QCDELimitsCollab> GetLimitsCollab() override
    {
        return m_factory.GetLimitsCollab();
    }
    std::shared_ptr<QCDEControlsCollab> GetControlsCollab() override
    {
        return m_factory.GetControlsCollab();
    }
    std::shared_ptr<QCDEControlNamesCollab> GetControlNamesCollab() override
    {
        return m_factory.GetControlNamesCollab();
    }
    std::shared_ptr<QCDELevelsCollab> GetLevelsCollab() override
    {
        return m_factory.GetLevelsCollab();
    }
    std::shared_ptr<QCDERulesCollab> GetRulesCollab() override
    {
        return m_factory.GetRulesCollab();
    }
    std::shared_ptr<QCDETestsControlsCollab> GetTestsControlsCollab() override
    {
        return m_factory.GetTestsControlsCollab();
    }
    std::shared_ptr<QCDETransaction> GetTransaction() override
    {
        return m_factory.GetTransaction();
    }
    std::shared_ptr<QCDETestsCollab> GetTestsCollab() override
    {
        return m_factory.GetTestsCollab();
    }
    std::shared_ptr<QCDETestLevelsCollab> GetTestLevelsCollab() override
    {
        return m_factory.GetTestLevelsCollab();
    }

private:
    std::shared_ptr<bool> m_refuse;
    // The wrapped factory is held by value and lives as long as this wrapper.
    QCDECollabFactoryClass m_factory;
};

// Gives one text in a size no message box can show.
class OversizedText final : public StringTable
{
public:
    // Wraps the table in use, so every other number still yields its usual text.
    OversizedText(std::shared_ptr<StringTable> texts, qint32 lNumber)
        : m_texts(std::move(texts)), m_number(lNumber)
    {}
    // The text is 13 characters repeated 400 times, so the asked number yields 5200 characters.
    QString GetString(qint32 lNumber) const override
    {
        return lNumber == m_number ? QStringLiteral("far too long ").repeated(400)
                                   : m_texts->GetString(lNumber);
    }
    // A language change is passed on, so the wrapped texts follow it.
    void SetLanguage(qint32 nLanguage) override { m_texts->SetLanguage(nLanguage); }

private:
    std::shared_ptr<StringTable> m_texts;
    qint32 m_number;
};

// Each test starts from the fixture with an operator added; the session is started by the test
// itself, after it has set what the session-end checks report.
class SessionEndTest : public CoreScreensFixture
{
protected:
    void SetUp() override
    {
        CoreScreensFixture::SetUp();
        // m_eventLog is already made by its member initializer when SetUp runs, so the lambda
        // captures a non-null pointer.
        ComponentRegistry::instance().registerFactory<EventLog>(
            [entries = m_eventLog] { return std::make_shared<RecordingEventLog>(entries); });
        AddOperator();
    }

    void TearDown() override
    {
        // The channel keeps a pointer to m_errors, a member of this fixture, so it is removed
        // before the base teardown, and only while the channel still exists.
        if (g_objErrorChannel)
            g_objErrorChannel->Unsubscribe(0, m_cookie);
        CoreScreensFixture::TearDown();
    }

    void ListenToErrorChannel()
    {
        // The channel exists only once a session has started, so callers call this after
        // StartSession.
        ASSERT_TRUE(g_objErrorChannel);
        m_cookie = g_objErrorChannel->Subscribe(0, &m_errors);
    }

    void LogOff()
    {
        // Events are drained after the press so that any question of the log-off is already on
        // view when the caller looks.
        Toolbar().SScmdToolBar[frmToolBar::LogOffButton].setValue(true);
        ControlsTest::DrainEvents();
    }

    void Choose(Menu &menu)
    {
        // Triggers the menu's QAction as a click would, then drains events so its question or
        // notice is shown.
        ActionOf(menu)->trigger();
        ControlsTest::DrainEvents();
    }

    // The session has ended and the start-up screen is the one screen, usable.
    void ExpectBackAtStartup()
    {
        EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
        EXPECT_TRUE(IsShown(QStringLiteral("frmStartup")));
        EXPECT_FALSE(IsLoaded(QStringLiteral("frmToolBar")));
        EXPECT_FALSE(IsLoaded(QStringLiteral("frmHome")));
        EXPECT_FALSE(IsLoaded(QStringLiteral("frmDummy")));
        EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
        const frmStartup &startup = DefaultInstance<frmStartup>();
        // The backup panel is hidden again when the start-up screen comes back.
        EXPECT_FALSE(startup.SSpnlBackup.Visible());
        // Every command of the start-up screen has to be usable, so each is checked with its
        // index.
        for (const SSCommand &button : startup.SScmdMain)
            EXPECT_TRUE(button.Enabled()) << button.Index();
    }

    std::shared_ptr<QStringList> m_eventLog = std::make_shared<QStringList>();
    ErrorChannelRecorder m_errors;
    qint32 m_cookie = 0;
};

TEST_F(SessionEndTest, LogOffWithNothingPendingEndsTheSessionAtTheStartupScreen)
{
    StartSession();
    LogOff();
    ExpectBackAtStartup();
    // With nothing pending no question is asked and no check is performed.
    EXPECT_TRUE(m_endChecks->performed.isEmpty());
}

TEST_F(SessionEndTest, LogOffAsksEachPendingKindInOrderAndANoToTheFirstKeepsTheSession)
{
    // Kinds 0, 1 and 2 are pending, yet kind 1 is asked first, then kind 0, then kind 2.
    m_endChecks->pending = {0, 1, 2};
    StartSession();

    LogOff();
    EXPECT_EQ(OpenMessageText(), Text(LogOffKind1Text));
    // While the question is open the toolbar is disabled; answering it enables every form again.
    EXPECT_TRUE(DisabledForms().contains(QStringLiteral("frmToolBar")));
    ASSERT_TRUE(Answer(MsgAnswer::No));
    EXPECT_EQ(New<Session>()->Mode(), Session::StandardMode);
    EXPECT_TRUE(DisabledForms().isEmpty());
    EXPECT_TRUE(IsShown(QStringLiteral("frmToolBar")));

    LogOff();
    EXPECT_EQ(OpenMessageText(), Text(LogOffKind1Text)) << "a No is asked again";
    ASSERT_TRUE(Answer(MsgAnswer::Yes));
    EXPECT_EQ(OpenMessageText(), Text(LogOffKind0Text));
    ASSERT_TRUE(Answer(MsgAnswer::No));
    // The kind-2 question carries the count of entries in process, 2 here.
    EXPECT_EQ(OpenMessageText(), Text(LogOffKind2Text).arg(2));
    ASSERT_TRUE(Answer(MsgAnswer::No));

    // Only the kind answered Yes is performed; the No to kinds 0 and 2 leaves them undone, and the
    // session still ends.
    EXPECT_EQ(m_endChecks->performed, QList<qint32>{1});
    ExpectBackAtStartup();
}

// Esc, and the window manager's close all the same, answer a log-off question No: the first
// keeps the session, the one about the entries on the instrument logs off.
TEST_F(SessionEndTest, EscAndTheWindowManagersCloseAnswerTheLogOffQuestionsNo)
{
    m_endChecks->pending = {1, 2};
    StartSession();

    LogOff();
    ASSERT_EQ(OpenMessageText(), Text(LogOffKind1Text));
    frmMessage *question = OpenMessage();
    ControlsTest::ShowActive(*question);
    // The question is made active first, so that Escape reaches it through its first action
    // button.
    ControlsTest::PressKey(question->SScmdAction[0], Qt::Key_Escape);
    ControlsTest::DrainEvents();
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(New<Session>()->Mode(), Session::StandardMode);
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();

    // Only kind 2 is left pending, so the window manager's close answers the question about the
    // instrument's entries, and that No logs off.
    m_endChecks->pending = {2};
    LogOff();
    ASSERT_EQ(OpenMessageText(), Text(LogOffKind2Text).arg(2));
    WindowOf(*OpenMessage())->close();
    ControlsTest::DrainEvents();
    EXPECT_TRUE(m_endChecks->performed.isEmpty());
    ExpectBackAtStartup();
}

// Entries in process on the instrument would run again from the beginning at the next session:
// the question says how many; Yes stays in the session to let them finish, No logs off.
TEST_F(SessionEndTest, LogOffWithEntriesOnTheInstrumentAsksWhetherToStayUntilTheyFinish)
{
    const struct
    {
        // One entry in process gets the question text 5961 without a count; three get the kind-2
        // text with the count 3.
        qint32 inProcess;
        QString question;
    } cases[] = {
        {1, Text(5961)},
        {3, Text(LogOffKind2Text).arg(3)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inProcess);
        m_endChecks->pending = {2};
        m_endChecks->inProcess = c.inProcess;
        StartSession();

        LogOff();
        EXPECT_EQ(OpenMessageText(), c.question);
        // Both wordings must warn that the entries run again from the beginning.
        EXPECT_TRUE(c.question.contains(QStringLiteral("from the beginning")));
        ASSERT_TRUE(Answer(MsgAnswer::Yes));
        EXPECT_EQ(New<Session>()->Mode(), Session::StandardMode);
        EXPECT_TRUE(IsShown(QStringLiteral("frmToolBar")));
        EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();

        LogOff();
        EXPECT_EQ(OpenMessageText(), c.question) << "asked again while entries are in process";
        ASSERT_TRUE(Answer(MsgAnswer::No));
        EXPECT_TRUE(m_endChecks->performed.isEmpty());
        ExpectBackAtStartup();
    }
}

// The question says what was reported; any of its wordings is answered as the same question.
TEST_F(SessionEndTest, TheLogOffQuestionOfKind0SaysWhatWasReported)
{
    const std::pair<SessionEndCheck::Reported, qint32> cases[] = {
        {SessionEndCheck::Notes, 5955},
        {SessionEndCheck::Warnings, 5954},
        {SessionEndCheck::Errors, LogOffKind0Text},
    };
    for (const auto &[gravest, lText] : cases) {
        SCOPED_TRACE(lText);
        m_endChecks->pending = {0};
        // m_endChecks outlives each pass, so the list is cleared: without it the second pass would
        // find {0, 0}.
        m_endChecks->performed.clear();
        m_endChecks->gravest = gravest;
        StartSession();
        LogOff();
        EXPECT_EQ(OpenMessageText(), Text(lText));
        ASSERT_TRUE(Answer(MsgAnswer::Yes));
        EXPECT_EQ(m_endChecks->performed, QList<qint32>{0});
        ExpectBackAtStartup();
    }
}

TEST_F(SessionEndTest, ALogPrintedAtLogOffSaysWhichFileItBecameBeforeTheSessionEnds)
{
    m_endChecks->pending = {1};
    // The printout path uses forward slashes; the notice is expected to show it in the platform's
    // native form.
    m_endChecks->printout = tempPath(QStringLiteral("reports/SessionEventLog-20261214.pdf"));
    StartSession();

    LogOff();
    ASSERT_EQ(OpenMessageText(), Text(LogOffKind1Text));
    // The answerer is set before Yes because the notice naming the file comes while the Yes is
    // handled, before the session ends.
    const MessageAnswerer answerer(MsgAnswer::OK);
    ASSERT_TRUE(Answer(MsgAnswer::Yes));

    EXPECT_TRUE(answerer.Asked());
    EXPECT_TRUE(answerer.Message().contains(QDir::toNativeSeparators(m_endChecks->printout)))
        << answerer.Message().toStdString();
    EXPECT_EQ(m_endChecks->performed, QList<qint32>{1});
    ExpectBackAtStartup();
}

TEST_F(SessionEndTest, TheModeSwitchGoesToKestrinAndBack)
{
    StartSession();
    Choose(Toolbar().mnuKestrin);
    EXPECT_EQ(OpenMessageText(), Text(SwitchNoticeText));
    ASSERT_TRUE(Answer(MsgAnswer::OK));
    // After the notice is answered the session runs in Kestrin mode, with the toolbar and home
    // screen shown and the start-up screen unloaded.
    EXPECT_EQ(New<Session>()->Mode(), Session::KestrinMode);
    EXPECT_TRUE(IsShown(QStringLiteral("frmToolBar")));
    EXPECT_TRUE(IsShown(QStringLiteral("frmHome")));
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmDummy")));
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmStartup")));
    EXPECT_TRUE(DisabledForms().isEmpty());

    // Work pending: No keeps the mode; Yes has the work done, then the notice comes.
    m_endChecks->pending = {1};
    Choose(Toolbar().mnuStandard);
    // With work pending the switch back first asks its check question; No keeps Kestrin mode.
    EXPECT_EQ(OpenMessageText(), Text(SwitchCheckText));
    ASSERT_TRUE(Answer(MsgAnswer::No));
    EXPECT_EQ(New<Session>()->Mode(), Session::KestrinMode);
    EXPECT_TRUE(DisabledForms().isEmpty());

    Choose(Toolbar().mnuStandard);
    ASSERT_TRUE(Answer(MsgAnswer::Yes));
    // Yes has the pending kind performed before the switch notice is shown.
    EXPECT_EQ(m_endChecks->performed, QList<qint32>{1});
    EXPECT_EQ(OpenMessageText(), Text(SwitchNoticeText));
    ASSERT_TRUE(Answer(MsgAnswer::OK));
    EXPECT_EQ(New<Session>()->Mode(), Session::StandardMode);
    EXPECT_TRUE(IsShown(QStringLiteral("frmHome")));
    EXPECT_TRUE(DisabledForms().isEmpty());
}

TEST_F(SessionEndTest, AFailedCheckIsReportedAndTheSessionStaysUsable)
{
    // Makes the kind-0 check fail, so log-off reports an error instead of asking.
    m_endChecks->failingKind = 0;
    StartSession();
    ListenToErrorChannel();
    LogOff();
    EXPECT_EQ(New<Session>()->Mode(), Session::StandardMode);
    EXPECT_TRUE(IsShown(QStringLiteral("frmToolBar")));
    EXPECT_TRUE(DisabledForms().isEmpty());
    ASSERT_FALSE(m_errors.sources.isEmpty());
    // The trail names the check and the toolbar handler, joined by a bar.
    EXPECT_EQ(m_errors.sources.last(),
              QStringLiteral("ScriptedSessionEndCheck|frmToolBar::mnuLogOff_Click"));
}

TEST_F(SessionEndTest, AQuestionThatCannotBeShownLeavesTheFormsEnabled)
{
    m_endChecks->pending = {1};
    StartSession();
    ListenToErrorChannel();
    // Wraps the table in use only after the session has started, so only the log-off question of
    // kind 1 is oversized.
    g_objStringTable = std::make_shared<OversizedText>(g_objStringTable, LogOffKind1Text);
    LogOff();
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
    EXPECT_TRUE(IsShown(QStringLiteral("frmToolBar")));
    ASSERT_FALSE(m_errors.sources.isEmpty());
    // The error's trail ends with the message display called from the log-off handler.
    EXPECT_TRUE(m_errors.sources.last().endsWith(
        QStringLiteral("|frmToolBar::Display_Message|frmToolBar::mnuLogOff_Click")))
        << m_errors.sources.last().toStdString();
}

TEST_F(SessionEndTest, AFailedEndStillLeavesTheStartupScreenOnView)
{
    struct Case
    {
        const char *what;
        std::function<void()> act;
        const char *handler;
    };
    // Each case ends the session its own way; handler is the trail expected in the event log when
    // that end fails.
    const Case cases[] = {
        {"log-off", [this] { LogOff(); }, "frmToolBar::mnuLogOff_Click"},
        {"mode switch",
         [this] {
             Choose(Toolbar().mnuKestrin);
             // A failing ASSERT here returns from this lambda only; the loop still checks the
             // start-up screen.
             ASSERT_TRUE(Answer(MsgAnswer::OK));
         },
         "frmToolBar::Perform_Switch|frmToolBar::m_frmMsgForm_ButtonPressed"},
    };
    const auto refuse = std::make_shared<bool>(false);
    ComponentRegistry::instance().registerFactory<QCDECollabFactory>(
        [refuse] { return std::make_shared<RefusingQCFactory>(refuse); });
    for (const Case &c : cases) {
        *refuse = false;
        // The flag is clear while the session starts, so only the QC data's shut-down at its end
        // is refused.
        StartSession();
        *refuse = true;
        // Cleared so that only entries written by this case's act are searched.
        m_eventLog->clear();
        c.act();
        ExpectBackAtStartup();
        // The end fails after the error channel is gone, so the failure is sought in the event
        // log, where the trail names the handler.
        EXPECT_TRUE(m_eventLog->join('\n').contains(QString::fromLatin1(c.handler)))
            << c.what << ": " << m_eventLog->join('\n').toStdString();
    }
}

} // namespace
