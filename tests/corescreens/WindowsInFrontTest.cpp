// The windows of the program on a real display, under openbox and under no window manager
// (CMakeLists.txt runs this program so, besides offscreen, where these cases skip): the mouse
// and the keyboard go through the X server (xdotool), so the window manager raises what is
// clicked and gives the keyboard where it decides, as it does for the operator. Whatever the
// operator clicks, the dialog that holds the screens stays the front window of the program and
// keeps the keyboard, and the disabled screens act on no click; the keys typed reach the control
// the operator expects (Return on the start-up screen, Tab in the search dialog, a scan under a
// notice).
#include "OnDisplayFixture.h"

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/InstrumentSystem.h"
#include "components/SessionChecks.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/frmDateRange.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "kits/frmAdjustmentLog.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "session/SessionObjects.h"
#include "status/frmReagents.h"
#include "support/DialogDriver.h"
#include "support/ErrorNumber.h"
#include "support/FakeSoundPlayerFactory.h"
#include "support/KitCodes.h"
#include "support/XOperator.h"
#include "support/XWindowStack.h"
#include "worklist/frmWorklistDisplay.h"
#include "worklist/frmWorklistEntry.h"

#include <QGuiApplication>

namespace {

constexpr qint32 NotCorrectText = 5103;
constexpr qint32 NothingInRangeText = 358;
constexpr qint32 ListedError = AppErrorNumber(30083);
// The buttons that close the error list and the alarm.
constexpr qint16 ListCloseButton = 4;
constexpr qint16 AlarmCloseButton = 4;

using XOperator::FrontWindow;
using XOperator::KeyboardWindow;
using XOperator::KeyboardWindowOnceItIs;
using XOperator::SettleUntil;
using XOperator::Stacking;

class WindowsInFrontTest : public OnDisplayFixture
{};

// A patient entry on the worklist, as the session's record objects write it; its key.
qint32 StorePatient(qint16 nCup, const QString &sAccession)
{
    const auto patient = New<CollabFactory>()->GetPatWLCollab();
    patient->AddNew();
    patient->SetSampleCupNum(nCup);
    patient->SetAccNum(sAccession);
    patient->Update();
    return patient->PrimaryKey();
}

// Adjustment log, Date/Time Range, then the operator clicks the greyed screen (on its column
// headers, as if the program hung): the dialog stays in front with the keyboard, and the list is
// not sorted under it. Cancel gives the keyboard back to the log.
TEST_F(WindowsInFrontTest, TheDateRangeDialogStaysInFrontOfTheLogClickedBehindIt)
{
    StartWorking();
    frmAdjustmentLog &log = DefaultInstance<frmAdjustmentLog>();
    log.Show();
    XWindowStack::Settle();
    ClickOn(log.SScmdDateTime);
    frmDateRange *dialog = LastShownForm<frmDateRange>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_FALSE(log.Enabled());
    QList<qint16> bevels;
    for (const SSPanel &panel : log.SSpnlSortChoice)
        bevels.append(panel.BevelOuter());

    // Where the dialog leaves the headers in sight.
    const QRect covered(WindowOf(*dialog)->mapToGlobal(QPoint()), WindowOf(*dialog)->size());
    qint32 clicked = 0;
    for (const SSPanel &header : log.SSpnlSortChoice) {
        const QWidget *widget = WidgetOf(header);
        for (const QPoint &at : {widget->rect().center(), QPoint(2, widget->height() / 2),
                                 QPoint(widget->width() - 3, widget->height() / 2)}) {
            const QPoint global = widget->mapToGlobal(at);
            if (covered.contains(global))
                continue;
            ClickAt(global);
            ++clicked;
            EXPECT_EQ(FrontWindow(), QStringLiteral("frmDateRange"))
                << "after a click on " << header.Index() << ": "
                << Stacking().join(' ').toStdString();
            EXPECT_EQ(KeyboardWindowOnceItIs("frmDateRange"), "frmDateRange");
            break;
        }
    }
    EXPECT_GT(clicked, 0) << "the dialog covers every header";
    QList<qint16> bevelsAfter;
    for (const SSPanel &panel : log.SSpnlSortChoice)
        bevelsAfter.append(panel.BevelOuter());
    EXPECT_EQ(bevelsAfter, bevels) << "a greyed header chose its column";

    ClickOn(dialog->SScmdCancel);
    EXPECT_EQ(LastShownForm<frmDateRange>(), nullptr);
    EXPECT_TRUE(log.Enabled());
    // The log has the keyboard again, or the notice it shows when the range holds nothing.
    EXPECT_EQ(KeyboardWindow(), FrontWindow());
    EXPECT_TRUE(FrontWindow() == QLatin1String("frmAdjustmentLog") ||
                OpenMessageBoxText() == Text(NothingInRangeText))
        << FrontWindow().toStdString();
}

// Worklist display, Print with no printer: the notice where the PDF went stays in front of the
// error list that instrument errors bring up meanwhile, and leaves the list's own buttons
// working; its OK (Enter) frees the screens.
TEST_F(WindowsInFrontTest, ThePrintNoticeStaysInFrontOfTheErrorListAndLeavesItsCloseWorking)
{
    StartWorking();
    StorePatient(3, QStringLiteral("AB12"));
    frmWorklistDisplay &display = DefaultInstance<frmWorklistDisplay>();
    display.Show();
    XWindowStack::Settle();
    ASSERT_GT(display.mlstDisplay.ListItems().Count(), 0);

    // The window manager restacks in its own time: the notice is in front once it has.
    const auto noticeInFront = [] {
        return XOperator::SettleUntil([] { return FrontWindow() == QLatin1String("frmMessage"); });
    };
    bool bSeen = false;
    WhenShown whileUp([&] {
        frmMessage *notice = OpenMessageBox();
        if (!notice)
            return false;
        bSeen = true;
        EXPECT_TRUE(noticeInFront()) << Stacking().join(' ').toStdString();
        for (int line = 0; line < 2; ++line) {
            ReportError(ListedError, QStringLiteral("WindowsInFrontTest"), QString());
            EXPECT_TRUE(
                SettleUntil([] { return g_frmLevel1Error && g_frmLevel1Error->Visible(); }));
            EXPECT_TRUE(noticeInFront()) << Stacking().join(' ').toStdString();
            EXPECT_EQ(KeyboardWindowOnceItIs("frmMessage"), "frmMessage");
        }
        EXPECT_FALSE(display.Enabled());
        // The list's Close works while the notice waits.
        ClickOn(g_frmLevel1Error->cmdButton[ListCloseButton]);
        EXPECT_TRUE(SettleUntil([] { return !g_frmLevel1Error->Visible(); }));
        EXPECT_TRUE(noticeInFront()) << Stacking().join(' ').toStdString();
        EXPECT_EQ(KeyboardWindowOnceItIs("frmMessage"), "frmMessage");
        PressKeyOnDisplay(QStringLiteral("Return"));
        return true;
    });
    ClickOn(display.SScmdPrint);
    EXPECT_TRUE(whileUp.Done() && bSeen);
    EXPECT_TRUE(SettleUntil([] { return OpenMessageBox() == nullptr; }));
    EXPECT_TRUE(display.Enabled());
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
}

// Worklist display, Auto Number on a row that has its cup: the notice says so and waits for its
// OK. An instrument error comes up meanwhile, in the error list or as an alarm, beneath the notice
// and without the keyboard, under a window manager too: Return answers the notice, and the error
// stays on view with its line for the operator to read.
TEST_F(WindowsInFrontTest, AnErrorComingUpBeneathANoticeLeavesItTheKeys)
{
    ComponentRegistry::instance().registerFactory<SoundPlayerFactory>(
        [] { return std::make_shared<FakeSoundPlayerFactory>(); });
    StartWorking();
    const qint32 lKey = StorePatient(3, QStringLiteral("AB12"));
    frmWorklistDisplay &display = DefaultInstance<frmWorklistDisplay>();
    display.Show();
    XWindowStack::Settle();
    const struct
    {
        const char *screen;
        qint32 lEvent;
        qint32 lSeverity;
    } errors[] = {{"frmLevel1Error", 10, 2}, {"frmLevel2Error", 11, 11}};
    for (const auto &error : errors) {
        SCOPED_TRACE(error.screen);
        ListItemCollection &rows = display.mlstDisplay.ListItems();
        for (qint32 index = 1; index <= rows.Count(); ++index) {
            if (rows.Item(index).Tag().toInt() == lKey)
                rows.Item(index).setSelected(true);
        }
        ClickOn(display.SScmdAutoNumber);
        ASSERT_TRUE(XOperator::SettleUntil([] { return OpenMessageBox() != nullptr; }));
        ASSERT_EQ(KeyboardWindowOnceItIs("frmMessage"), "frmMessage");

        const QVariantMap record = {{QStringLiteral("Number"), ListedError},
                                    {QStringLiteral("Message"), QStringLiteral("Refused")},
                                    {QStringLiteral("DateTime"), QStringLiteral("12:00:00")},
                                    {QStringLiteral("AdditionalString"), QString()},
                                    {QStringLiteral("SeverityLevel"), error.lSeverity}};
        g_objErrorDisplayChannel->Publish(error.lEvent, record);
        const QString screen = QString::fromLatin1(error.screen);
        // Once the window manager has mapped it (and given the keyboard where it would).
        EXPECT_TRUE(XOperator::SettleUntil([&] { return Stacking().contains(screen); }))
            << Stacking().join(' ').toStdString();
        EXPECT_TRUE(XOperator::SettleUntil([] {
            return FrontWindow() == QLatin1String("frmMessage") &&
                   KeyboardWindow() == QLatin1String("frmMessage");
        })) << Stacking().join(' ').toStdString()
            << " keyboard " << KeyboardWindow().toStdString();

        PressKeyOnDisplay(QStringLiteral("Return"));
        EXPECT_TRUE(XOperator::SettleUntil([] { return OpenMessageBox() == nullptr; }))
            << "Return answers the notice";
        EXPECT_TRUE(IsShown(screen)) << "the error stays on view";
        if (g_frmLevel1Error && screen == QLatin1String("frmLevel1Error")) {
            EXPECT_EQ(g_frmLevel1Error->lstErrorMessages.ListCount(), 1);
            g_frmLevel1Error->cmdButton[ListCloseButton].setValue(true);
        } else if (g_frmLevel2Error) {
            g_frmLevel2Error->cmdButton[AlarmCloseButton].setValue(true);
        }
        ControlsTest::DrainEvents();
        XWindowStack::Settle();
    }
}

// A wrong log-in: the message has the keyboard, so Enter closes it and what is typed meanwhile
// does not reach the log-in box behind it; once it closes, the log-in box has the keyboard again.
TEST_F(WindowsInFrontTest, TheWrongLogInMessageHasTheKeyboardAndGivesItBack)
{
    AddOperator();
    frmStartup &startup = ShowStartup();
    XWindowStack::Settle();
    ClickOn(startup.SScmdMain[frmStartup::RunStandard]);
    frmLogin *login = OpenLogin();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(KeyboardWindowOnceItIs("frmLogin"), "frmLogin");
    ClickOn(login->txtUserID);
    TypeOnDisplay(QStringLiteral("anna"));
    ClickOn(login->txtPassword);
    TypeOnDisplay(QStringLiteral("pw"));
    PressKeyOnDisplay(QStringLiteral("Return"));
    ASSERT_TRUE(SettleUntil([] { return OpenMessageBox() != nullptr; }));
    ASSERT_EQ(OpenMessageBoxText(), Text(NotCorrectText));
    EXPECT_TRUE(SettleUntil([] { return FrontWindow() == QLatin1String("frmMessage"); }));
    EXPECT_EQ(KeyboardWindowOnceItIs("frmMessage"), "frmMessage");

    TypeOnDisplay(QStringLiteral("xyz"));
    EXPECT_EQ(login->txtUserID.Text(), QStringLiteral("anna"));
    PressKeyOnDisplay(QStringLiteral("Return"));
    EXPECT_TRUE(SettleUntil([] { return OpenMessageBox() == nullptr; }));
    EXPECT_EQ(KeyboardWindowOnceItIs("frmLogin"), "frmLogin");
    TypeOnDisplay(QStringLiteral("9"));
    EXPECT_TRUE(SettleUntil([login] {
        return login->txtPassword.Text().endsWith(QLatin1Char('9'));
    })) << login->txtPassword.Text().toStdString();
    EXPECT_EQ(login->txtUserID.Text(), QStringLiteral("anna"));
}

// The keyboard as the operator meets it on the start-up screen: Return starts the log-in at the
// program's start and again after a log-off, when the screen has come back with its backup.
TEST_F(WindowsInFrontTest, ReturnOnTheStartupScreenAsksForTheLogInAtTheStartAndAfterALogOff)
{
    AddOperator();
    ShowStartup();
    XWindowStack::Settle();
    const auto returnAsksForLogIn = [this](const char *when) {
        EXPECT_EQ(KeyboardWindowOnceItIs("frmStartup"), "frmStartup") << when;
        PressKeyOnDisplay(QStringLiteral("Return"));
        EXPECT_TRUE(SettleUntil([this] { return OpenLogin() != nullptr; })) << when;
        EXPECT_EQ(KeyboardWindowOnceItIs("frmLogin"), "frmLogin") << when;
    };
    returnAsksForLogIn("at the start");
    EnterLogin(OperatorID, OperatorPassword);
    ASSERT_TRUE(IsShown(QStringLiteral("frmToolBar")));
    Toolbar().SScmdToolBar[frmToolBar::LogOffButton].setValue(true);
    ControlsTest::DrainEvents();
    XWindowStack::Settle();
    ASSERT_TRUE(IsShown(QStringLiteral("frmStartup")));
    returnAsksForLogIn("after a log-off");
}

// Worklist entry's Patient Search, the focus in the cup field as the screen puts it: Tab goes
// to Search, Cancel, then each field from the accession on and back to the cup, and what is
// typed lands in the field that has the keyboard.
TEST_F(WindowsInFrontTest, TabWalksTheSearchDialogInItsOrderAndTypingLandsThere)
{
    StartWorking();
    Toolbar().SScmdToolBar[frmToolBar::WorklistButton].setValue(true);
    XWindowStack::Settle();
    ClickOn(DefaultInstance<frmWorklistEntry>().SScmdSearch);
    frmSearch *dialog = OpenSearchDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(KeyboardWindowOnceItIs("frmSearch"), "frmSearch");
    ASSERT_TRUE(
        SettleUntil([dialog] { return ControlsTest::HasFocus(dialog->txtSearchField[0]); }));
    const Control *order[] = {&dialog->SScmdSearch,       &dialog->SScmdCancel,
                              &dialog->txtSearchField[1], &dialog->txtSearchField[2],
                              &dialog->txtSearchField[3], &dialog->txtSearchField[0]};
    for (const Control *next : order) {
        PressKeyOnDisplay(QStringLiteral("Tab"));
        EXPECT_TRUE(SettleUntil([next] { return ControlsTest::HasFocus(*next); }))
            << next->Name().toStdString() << next->Index();
    }
    PressKeyOnDisplay(QStringLiteral("shift+Tab"));
    PressKeyOnDisplay(QStringLiteral("shift+Tab"));
    TypeOnDisplay(QStringLiteral("Taylor"));
    EXPECT_TRUE(SettleUntil([dialog] {
        return dialog->txtSearchField[2].Text() == QLatin1String("Taylor");
    })) << dialog->txtSearchField[2].Text().toStdString();
    PressKeyOnDisplay(QStringLiteral("Escape"));
    EXPECT_TRUE(SettleUntil([] { return OpenSearchDialog() == nullptr; }));
}

// A kit scanned while the notice that the kit before had expired is up goes into the bar-code
// boxes as any scan does, not into the notice.
TEST_F(WindowsInFrontTest, AKitScannedUnderTheExpiredKitNoticeGoesIntoTheBoxes)
{
    StartWorking();
    Toolbar().SScmdToolBar[frmToolBar::KitsButton].setValue(true);
    frmKits &kits = DefaultInstance<frmKits>();
    ASSERT_EQ(KeyboardWindowOnceItIs("frmKits"), "frmKits");
    ClickOn(kits.txtKitsAdjustorBarcode);
    ASSERT_TRUE(
        SettleUntil([&kits] { return ControlsTest::HasFocus(kits.txtKitsAdjustorBarcode); }));
    KitValues values;
    values.expiration = QDate::currentDate().addDays(-1);
    const KitCodeSet expired = CodesFor(values);
    values.expiration = QDate::currentDate().addYears(1);
    const KitCodeSet inDate = CodesFor(values);
    for (const QString &code : {expired.adjustor, expired.kit[0]}) {
        TypeOnDisplay(code);
        PressKeyOnDisplay(QStringLiteral("Return"));
    }
    ASSERT_TRUE(SettleUntil([] { return OpenMessageBox() != nullptr; }))
        << "the kit expired yesterday";
    EXPECT_TRUE(SettleUntil([] { return FrontWindow() == QLatin1String("frmMessage"); }));
    EXPECT_EQ(KeyboardWindowOnceItIs("frmKits"), "frmKits");

    TypeOnDisplay(inDate.adjustor);
    PressKeyOnDisplay(QStringLiteral("Return"));
    EXPECT_TRUE(SettleUntil([&] { return kits.txtKitsAdjustorBarcode.Text() == inDate.adjustor; }))
        << kits.txtKitsAdjustorBarcode.Text().toStdString();
    EXPECT_TRUE(SettleUntil([&kits] { return ControlsTest::HasFocus(kits.txtKitsBarcode1); }))
        << "the adjustor code was taken";
}

// Through the X server, Return answers worklist entry's notice of a search that matched nothing
// and the cup box has the keyboard again; on the worklist display Escape cancels the
// starting-cup panel and Return numbers from the row chosen.
TEST_F(WindowsInFrontTest, ReturnAndEscapeAnswerTheNothingFoundNoticeAndTheStartingCupPanel)
{
    StartWorking();
    const qint32 lKey = StorePatient(0, QStringLiteral("NOCUP"));
    // -1 once the entry has left the worklist.
    const auto cupOf = [lKey] {
        const auto fresh = New<CollabFactory>()->GetPatWLCollab();
        return fresh->GoToRec(lKey) ? fresh->SampleCupNum() : qint16(-1);
    };
    Toolbar().SScmdToolBar[frmToolBar::WorklistButton].setValue(true);
    XWindowStack::Settle();
    frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
    ClickOn(entry.SScmdSearch);
    ASSERT_NE(OpenSearchDialog(), nullptr);
    ASSERT_EQ(KeyboardWindowOnceItIs("frmSearch"), "frmSearch");
    TypeOnDisplay(QStringLiteral("998"));
    PressKeyOnDisplay(QStringLiteral("Return"));
    ASSERT_TRUE(SettleUntil([] { return OpenMessageBox() != nullptr; }))
        << "no patient is on cup 998";
    ASSERT_EQ(KeyboardWindowOnceItIs("frmMessage"), "frmMessage");
    PressKeyOnDisplay(QStringLiteral("Return"));
    EXPECT_TRUE(SettleUntil([] { return OpenMessageBox() == nullptr; }));
    EXPECT_EQ(KeyboardWindowOnceItIs("frmWorklistEntry"), "frmWorklistEntry");
    EXPECT_TRUE(SettleUntil([&entry] { return ControlsTest::HasFocus(entry.txtPatientCupNum); }));

    ClickOn(entry.SScmdWorklistDisplay);
    XWindowStack::Settle();
    frmWorklistDisplay &display = DefaultInstance<frmWorklistDisplay>();
    const auto chooseAndOpen = [&display, lKey] {
        ListItemCollection &rows = display.mlstDisplay.ListItems();
        for (qint32 index = 1; index <= rows.Count(); ++index) {
            if (rows.Item(index).Tag().toInt() == lKey)
                rows.Item(index).setSelected(true);
        }
        ClickOn(display.SScmdAutoNumber);
        return SettleUntil([&display] { return display.SSpnlCupNumber.Visible(); });
    };
    ASSERT_TRUE(chooseAndOpen());
    TypeOnDisplay(QStringLiteral("7"));
    PressKeyOnDisplay(QStringLiteral("Escape"));
    EXPECT_TRUE(SettleUntil([&display] { return !display.SSpnlCupNumber.Visible(); }));
    EXPECT_EQ(cupOf(), 0);
    ASSERT_TRUE(chooseAndOpen());
    TypeOnDisplay(QStringLiteral("7"));
    PressKeyOnDisplay(QStringLiteral("Return"));
    EXPECT_TRUE(SettleUntil([&display] { return !display.SSpnlCupNumber.Visible(); }));
    // The simulated instrument may have run the entry, on its cup now, and taken it off.
    EXPECT_NE(cupOf(), 0) << "numbered";
}

// Work is pending at every start, as after a session stopped by a kill; doing it is counted.
class PendingStartCheck final : public SessionStartCheck
{
public:
    explicit PendingStartCheck(std::shared_ptr<qint32> performed)
        : m_performed(std::move(performed))
    {}
    bool CheckPending(qint32) override { return true; }
    QString Perform(qint32) override
    {
        ++*m_performed;
        return {};
    }

private:
    std::shared_ptr<qint32> m_performed;
};

// The log-in's question about the previous session is up when the reagent screen comes up with
// the instrument's first status: the screen comes up beneath the question, grey with the others,
// and every key and click reaches the question alone: Tab walks its buttons, a click on the
// screen's Print prints nothing, Return or Escape answers it. The answer gives the screens back.
TEST_F(WindowsInFrontTest, TheReagentScreenComingUpUnderTheStartQuestionLeavesItTheKeys)
{
    const struct
    {
        const char *key;
        qint32 performed;
    } answers[] = {{"Return", 1}, {"Escape", 0}};
    AddOperator();
    for (const auto &answer : answers) {
        SCOPED_TRACE(answer.key);
        const auto performed = std::make_shared<qint32>(0);
        ComponentRegistry::instance().registerFactory<SessionStartCheck>(
            [performed] { return std::make_shared<PendingStartCheck>(performed); });
        StartSession();
        frmMessage *question = OpenMessageBox();
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(g_objResultDataChannel);
        g_objResultDataChannel->Publish(ResultDataEvent::FullRefresh, QVariant());
        frmReagents &reagents = DefaultInstance<frmReagents>();
        ASSERT_TRUE(reagents.Visible());
        EXPECT_FALSE(reagents.Enabled());
        EXPECT_TRUE(XOperator::SettleUntil([] {
            return FrontWindow() == QLatin1String("frmMessage") &&
                   KeyboardWindow() == QLatin1String("frmMessage");
        })) << Stacking().join(' ').toStdString()
            << " keyboard " << KeyboardWindow().toStdString();

        // The program's focus follows the server's keyboard once it hears of it.
        const auto focusOn = [question](qint16 nButton) {
            return XOperator::SettleUntil(
                [&] { return ControlsTest::HasFocus(question->SScmdAction[nButton]); });
        };
        ASSERT_TRUE(focusOn(0));
        PressKeyOnDisplay(QStringLiteral("Tab"));
        EXPECT_TRUE(focusOn(1));
        PressKeyOnDisplay(QStringLiteral("Tab"));
        ClickOn(reagents.SScmdPrint);
        EXPECT_EQ(OpenMessageBox(), question) << "nothing printed, no notice";
        EXPECT_EQ(KeyboardWindowOnceItIs("frmMessage"), "frmMessage");

        PressKeyOnDisplay(QString::fromLatin1(answer.key));
        EXPECT_TRUE(XOperator::SettleUntil([] { return OpenMessageBox() == nullptr; }));
        EXPECT_EQ(*performed, answer.performed);
        EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
        EXPECT_TRUE(reagents.Enabled());
        Toolbar().SScmdToolBar[frmToolBar::LogOffButton].setValue(true);
        ControlsTest::DrainEvents();
        XWindowStack::Settle();
    }
}

} // namespace
