// Log-in from the start-up screen: the first operator, refused log-ins, the session start.
#include "CoreScreensFixture.h"

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/OperatorAccounts.h"
#include "components/Session.h"
#include "components/SessionChecks.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "status/frmHome.h"

#include <QAction>
#include <QGuiApplication>
#include <QWindow>

namespace {

// Each of these numbers is passed to Text(), and the result is compared with the box's caption or
// the open message. A test fails when a different text is shown, not when the wording of the same
// text changes.
constexpr qint32 EmptyUserIDText = 1305;
constexpr qint32 NotAcceptedText = 5103;
constexpr qint32 FirstOperatorText = 5105;
constexpr qint32 PasswordsDifferText = 5106;
constexpr qint32 PasswordTooShortText = 5107;
constexpr qint32 PendingWorkText = 1482;

// Work is pending at every start, and doing it fails.
class FailingStartCheck final : public SessionStartCheck
{
public:
    // The counter comes in as a shared_ptr. Every check object the registered factory makes adds
    // to the one value the test holds, and the test can still read it after those objects are
    // gone.
    explicit FailingStartCheck(std::shared_ptr<qint32> tries) : m_tries(std::move(tries)) {}

    // Answers true whatever number it is given, so every session start finds work pending and asks
    // its question.
    bool CheckPending(qint32) override { return true; }
    QString Perform(qint32) override
    {
        // Counted before the throw, so the test can see that Perform ran even though it never
        // returns normally.
        ++*m_tries;
        // This throw is the failure under test. Afterwards the test expects the forms enabled
        // again, the session in standard mode and nothing published on the error channel.
        throw ComError(AppErrorNumber(30997), QStringLiteral("FailingStartCheck"),
                       QStringLiteral("The pending work could not be done"));
    }

private:
    std::shared_ptr<qint32> m_tries;
};

// A level-1 error of the list (a warning).
constexpr qint32 ListedError = AppErrorNumber(30083);

// Work is pending at every start, asked after the start has reported an error, as a start whose
// LIS port could not be opened does: the error list is up by then and keeps itself on top.
class ReportingStartCheck final : public SessionStartCheck
{
public:
    bool CheckPending(qint32) override
    {
        // Reports the error before answering, so the error list is already on view when the
        // pending-work question opens.
        ReportError(ListedError, QStringLiteral("ReportingStartCheck"), QString());
        return true;
    }
    // Does nothing; the test answers the question with No.
    QString Perform(qint32) override { return {}; }
};

// Counts every event published to it and reports each as handled. The test subscribes it only
// around one answer, so any count comes from that answer.
class ReportCounter final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32, const QVariant &) override
    {
        ++reports;
        return true;
    }
    qint32 reports = 0;
};

class LoginTest : public CoreScreensFixture
{
protected:
    // Runs standard by default. The EXPECT records a failure when Run opened no log-in box.
    frmLogin &PressRun(qint16 nButton = frmStartup::RunStandard)
    {
        ShowStartup().SScmdMain[nButton].setValue(true);
        frmLogin *box = OpenLogin();
        EXPECT_NE(box, nullptr);
        return *box;
    }
};

TEST_F(LoginTest, FirstStartSetsUpTheFirstOperatorAndStartsTheSession)
{
    // The test starts with no operator accounts, so the box must open in first-operator mode with
    // its confirm field showing.
    ASSERT_FALSE(New<OperatorAccounts>()->HasOperators());
    frmLogin &box = PressRun();
    EXPECT_EQ(box.lblTitle.Caption(), Text(FirstOperatorText));
    EXPECT_TRUE(box.txtConfirmPassword.Visible());
    EXPECT_FALSE(DefaultInstance<frmStartup>().Enabled()) << "held while the box is up";

    struct Refusal
    {
        const char *userID;
        const char *password;
        const char *confirm;
        qint32 text;
    };
    // Each refusal changes one thing from a good first entry: a confirm that differs, a password
    // below the minimum length, or an empty user ID. The too-short text takes MinPasswordLength as
    // its argument, hence the arg call below.
    const Refusal refusals[] = {
        {"FIRST", "long-enough", "long-enogh", PasswordsDifferText},
        {"FIRST", "short", "short", PasswordTooShortText},
        {"", "long-enough", "long-enough", EmptyUserIDText},
    };
    for (const Refusal &refusal : refusals) {
        EnterLogin(QString::fromLatin1(refusal.userID), QString::fromLatin1(refusal.password),
                   QString::fromLatin1(refusal.confirm));
        const QString expected = refusal.text == PasswordTooShortText
                                     ? Text(refusal.text).arg(OperatorAccounts::MinPasswordLength)
                                     : Text(refusal.text);
        EXPECT_EQ(OpenMessageText(), expected) << refusal.password;
        // The box stays disabled until its message is answered. After OK it takes input again, and
        // no account and no session have been made.
        EXPECT_FALSE(box.Enabled()) << "the box waits for its message";
        ASSERT_TRUE(Answer(MsgAnswer::OK));
        EXPECT_TRUE(box.Enabled());
        EXPECT_FALSE(New<OperatorAccounts>()->HasOperators());
        EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
    }

    // The same entry with everything right makes the account, starts a standard session for it and
    // closes the box.
    EnterLogin(QStringLiteral("FIRST"), QStringLiteral("long-enough"),
               QStringLiteral("long-enough"));
    EXPECT_TRUE(
        New<OperatorAccounts>()->Verify(QStringLiteral("FIRST"), QStringLiteral("long-enough")));
    EXPECT_EQ(New<Session>()->UserID(), QStringLiteral("FIRST"));
    EXPECT_EQ(New<Session>()->Mode(), Session::StandardMode);
    EXPECT_EQ(OpenLogin(), nullptr);
}

TEST_F(LoginTest, AWrongLogInIsRefusedWithOneMessageWhicheverHalfWasWrong)
{
    AddOperator();
    struct Attempt
    {
        QString userID;
        QString password;
    };
    // A wrong password, an unknown user, both wrong, and an empty password. All four must get the
    // same not-accepted text.
    const Attempt attempts[] = {
        {OperatorID, QStringLiteral("wrong-password")},
        {QStringLiteral("NOBODY"), OperatorPassword},
        {QStringLiteral("NOBODY"), QStringLiteral("wrong-password")},
        {OperatorID, QString()},
    };
    frmLogin &box = PressRun();
    EXPECT_FALSE(box.txtConfirmPassword.Visible()) << "an operator exists already";
    for (const Attempt &attempt : attempts) {
        EnterLogin(attempt.userID, attempt.password);
        EXPECT_EQ(OpenMessageText(), Text(NotAcceptedText)) << attempt.userID.toStdString();
        // Only the password is cleared after a refusal, so the operator types it again.
        EXPECT_TRUE(box.txtPassword.Text().isEmpty()) << "the password is typed afresh";
        ASSERT_TRUE(Answer(MsgAnswer::OK));
        EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
        EXPECT_TRUE(New<Session>()->UserID().isEmpty());
    }
    // After four refusals the very same box object is still the open log-in.
    EXPECT_EQ(OpenLogin(), &box) << "the box stays for another try";

    // The second action button closes the box without a session. The start-up screen shows and
    // takes input again, and the toolbar is never loaded.
    box.SScmdAction[1].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_EQ(OpenLogin(), nullptr);
    EXPECT_TRUE(DefaultInstance<frmStartup>().Enabled());
    EXPECT_TRUE(IsShown(QStringLiteral("frmStartup")));
    EXPECT_FALSE(IsLoaded(QStringLiteral("frmToolBar")));
}

TEST_F(LoginTest, AGoodLogInStartsTheSessionWithTheToolbarOnHome)
{
    AddOperator();
    PressRun(frmStartup::RunStandard);
    EnterLogin(OperatorID, OperatorPassword);

    EXPECT_EQ(New<Session>()->Mode(), Session::StandardMode);
    EXPECT_EQ(New<Session>()->UserID(), OperatorID);
    EXPECT_TRUE(IsShown(QStringLiteral("frmToolBar")));
    EXPECT_TRUE(IsShown(QStringLiteral("frmHome")));
    EXPECT_FALSE(IsShown(QStringLiteral("frmStartup")));
    frmToolBar &toolbar = Toolbar();
    // Only the home button is flat, marking the screen in front; every other toolbar button is
    // raised.
    for (const SSCommand &button : toolbar.SScmdToolBar)
        EXPECT_EQ(button.BevelWidth(), button.Index() == frmToolBar::HomeButton
                                           ? frmToolBar::FlatBevel
                                           : frmToolBar::RaisedBevel)
            << button.Index();

    // The home screen's load, at the subscription, loads the reagent screen before the others.
    const QStringList mainScreens = {
        QStringLiteral("frmReagents"),
        QStringLiteral("frmReviewResults"),
        QStringLiteral("frmAdjustmentLog"),
        QStringLiteral("frmConfiguration"),
        QStringLiteral("frmControlEntry"),
        QStringLiteral("frmEventLog"),
        QStringLiteral("frmKits"),
        QStringLiteral("frmTemperature"),
        QStringLiteral("frmWorklistDisplay"),
        QStringLiteral("frmWorklistEntry"),
    };
    // Keeps LoadedForms' order while dropping everything else. The comparison checks both that
    // each main screen loaded and that frmReagents came first with the rest in the listed order.
    QStringList loadedInOrder;
    for (const QString &name : LoadedForms()) {
        if (mainScreens.contains(name))
            loadedInOrder.append(name);
    }
    EXPECT_EQ(loadedInOrder, mainScreens);
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
}

TEST_F(LoginTest, PendingWorkThatFailsOnlyEnablesTheFormsAgain)
{
    AddOperator();
    // Registered before Run, so the session start makes failing checks. The lambda copies the
    // shared_ptr, so every check counts into tries.
    const auto tries = std::make_shared<qint32>(0);
    ComponentRegistry::instance().registerFactory<SessionStartCheck>(
        [tries] { return std::make_shared<FailingStartCheck>(tries); });
    PressRun(frmStartup::RunStandard);
    EnterLogin(OperatorID, OperatorPassword);
    ASSERT_EQ(OpenMessageText(), Text(PendingWorkText));
    // While the question is up, forms are held disabled; the test later expects that hold
    // released.
    EXPECT_FALSE(DisabledForms().isEmpty());
    ReportCounter counter;
    ASSERT_TRUE(g_objErrorChannel);
    // Subscribed only once the question is up, so reports from the log-in itself are not counted.
    // It is removed right after the answer, using the cookie Subscribe returned.
    const qint32 cookie = g_objErrorChannel->Subscribe(0, &counter);

    ASSERT_TRUE(Answer(MsgAnswer::Yes));
    g_objErrorChannel->Unsubscribe(0, cookie);

    // One try shows that Yes ran the work once. No reports, enabled forms and a standard session
    // show the failure neither stopped the session nor reached the error channel.
    EXPECT_EQ(*tries, 1);
    EXPECT_EQ(counter.reports, 0) << "the start-up screen reports nothing";
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
    EXPECT_EQ(New<Session>()->Mode(), Session::StandardMode);
    EXPECT_TRUE(IsShown(QStringLiteral("frmToolBar")));
}

// The question about the previous session stays in front of the error list and the screens,
// whatever the operator clicks and whatever the list shows next, until it is answered.
TEST_F(LoginTest, TheStartQuestionStaysInFrontOfTheErrorListAndTheScreens)
{
    AddOperator();
    // ReportingStartCheck reports during CheckPending, so the error list is visible by the time
    // the question shows.
    ComponentRegistry::instance().registerFactory<SessionStartCheck>(
        [] { return std::make_shared<ReportingStartCheck>(); });
    PressRun(frmStartup::RunStandard);
    EnterLogin(OperatorID, OperatorPassword);
    ASSERT_EQ(OpenMessageText(), Text(PendingWorkText));
    ASSERT_TRUE(g_frmLevel1Error && g_frmLevel1Error->Visible());
    frmMessage *question = OpenMessage();
    // The question's window carries the stays-on-top flag.
    EXPECT_TRUE(WindowOf(*question)->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Each step tries to put something else in front: activating home or the list, a new line on
    // the list, or ZOrder(0) on home. After every step the last form in window order must be the
    // question, with the error list just below it.
    const struct
    {
        const char *what;
        std::function<void()> act;
    } steps[] = {
        {"the question asked",
         [] {
         }},
        {"a click on the home screen",
         [] {
             WindowOf(DefaultInstance<frmHome>())->activateWindow();
         }},
        {"a click on the error list",
         [] {
             WindowOf(*g_frmLevel1Error)->activateWindow();
         }},
        {"the list's next line",
         [] {
             ReportError(ListedError, QStringLiteral("LoginTest"), QString());
         }},
        {"the home screen brought to the front",
         [] {
             DefaultInstance<frmHome>().ZOrder(0);
         }},
    };
    for (const auto &step : steps) {
        step.act();
        ControlsTest::DrainEvents();
        ASSERT_FALSE(FormsInWindowOrder().isEmpty()) << step.what;
        EXPECT_EQ(FormsInWindowOrder().last(), question) << step.what;
        EXPECT_EQ(FormsInWindowOrder().indexOf(g_frmLevel1Error), FormsInWindowOrder().size() - 2)
            << step.what << ": the list right below the question";
    }
    // The home screen's click left the keyboard with the question.
    WindowOf(DefaultInstance<frmHome>())->activateWindow();
    ControlsTest::DrainEvents();
    // Activating the home screen did not take the focus window from the question, so keys still go
    // to it.
    EXPECT_EQ(QGuiApplication::focusWindow(), WindowOf(*question)->windowHandle());

    // Answering No ends the question, and every form must be enabled again.
    ASSERT_TRUE(Answer(MsgAnswer::No));
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
}

TEST_F(LoginTest, OKWithAnEmptyUserIDAsksForOneAndRaisesNoAnswer)
{
    AddOperator();
    frmLogin &box = PressRun();
    qint32 answers = 0;
    // Counts ButtonPressed signals. The empty-user-ID refusal must emit none, and the good entry
    // after it exactly one.
    QObject::connect(&box, &frmLogin::ButtonPressed, [&answers](qint32 &) { ++answers; });
    EnterLogin(QString(), OperatorPassword);
    EXPECT_EQ(OpenMessageText(), Text(EmptyUserIDText));
    ASSERT_TRUE(Answer(MsgAnswer::OK));
    EXPECT_EQ(answers, 0);
    EXPECT_TRUE(box.Enabled());
    EnterLogin(OperatorID, OperatorPassword);
    EXPECT_EQ(answers, 1);
}

// The log-in box has no title bar and no close box: Esc, and the window manager's close all the
// same (Alt+F4, a close request), are its Cancel. The start-up screen takes input again and Run
// opens a new box; in the user information, where OK stands alone, they are its OK.
TEST_F(LoginTest, EscAndTheWindowManagersCloseAreTheLogInBoxsCancel)
{
    AddOperator();
    // Esc first, then the window manager's close. Each must emit only CancelButton, close the box,
    // re-enable the start-up screen and leave no session, so Run works again afterwards.
    for (const bool bEscape : {true, false}) {
        SCOPED_TRACE(bEscape ? "Esc" : "closed");
        // A QPointer becomes null if the box object is deleted when it closes.
        QPointer<frmLogin> box = &PressRun();
        QList<qint32> answers;
        QObject::connect(box, &frmLogin::ButtonPressed,
                         [&answers](qint32 &nButton) { answers.append(nButton); });
        ControlsTest::ShowActive(*box);
        ControlsTest::Focus(box->txtUserID);
        // The user ID is typed first, so Cancel is checked with text in the box and not only on an
        // empty one.
        ControlsTest::TypeText(box->txtUserID, OperatorID);
        if (bEscape)
            ControlsTest::PressKey(box->txtUserID, Qt::Key_Escape);
        else
            WindowOf(*box)->close();
        ControlsTest::DrainEvents();
        EXPECT_EQ(answers, QList<qint32>{frmLogin::CancelButton});
        EXPECT_EQ(OpenLogin(), nullptr);
        EXPECT_TRUE(DefaultInstance<frmStartup>().Enabled());
        EXPECT_EQ(New<Session>()->Mode(), Session::NoSession);
        EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
    }
    EXPECT_NE(&PressRun(), nullptr) << "Run opens the box again";
    EnterLogin(OperatorID, OperatorPassword);
    ASSERT_TRUE(IsShown(QStringLiteral("frmToolBar")));

    // From mnuUserInfo, OpenLogin finds a frmLogin again. Here closing its window emits OKButton
    // rather than CancelButton.
    ActionOf(Toolbar().mnuUserInfo)->trigger();
    frmLogin *information = OpenLogin();
    ASSERT_NE(information, nullptr);
    QList<qint32> answers;
    QObject::connect(information, &frmLogin::ButtonPressed,
                     [&answers](qint32 &nButton) { answers.append(nButton); });
    WindowOf(*information)->close();
    ControlsTest::DrainEvents();
    EXPECT_EQ(answers, QList<qint32>{frmLogin::OKButton});
    EXPECT_EQ(OpenLogin(), nullptr);
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
}

// F1 in the log-in box, wherever its focus is, opens the help on starting a session, not the
// help's contents.
TEST_F(LoginTest, F1InTheLogInBoxOpensTheSessionTopic)
{
    AddOperator();
    frmLogin &box = PressRun();
    ControlsTest::ShowActive(box);
    frmToolBar &toolbar = DefaultInstance<frmToolBar>();
    for (Control *control :
         std::initializer_list<Control *>{&box.txtUserID, &box.txtPassword, &box.SScmdAction[1]}) {
        SCOPED_TRACE(control->Name().toStdString());
        ControlsTest::Focus(*control);
        ControlsTest::PressKey(*control, Qt::Key_F1);
        ControlsTest::DrainEvents();
        EXPECT_EQ(toolbar.cdlHelp.ShownPage().fragment(), QStringLiteral("topic-160"));
        EXPECT_TRUE(toolbar.cdlHelp.HasTopic(160));
    }
}

TEST_F(LoginTest, TheUserIDBoxTakesTenCharactersAtMost)
{
    AddOperator();
    frmLogin &box = PressRun();
    ControlsTest::ShowActive(box);
    ControlsTest::Focus(box.txtUserID);
    // Twelve letters are typed key by key; the box keeps ABCDEFGHIJ and drops K and L.
    ControlsTest::TypeText(box.txtUserID, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_EQ(box.txtUserID.Text(), QStringLiteral("ABCDEFGHIJ"));
}

} // namespace
