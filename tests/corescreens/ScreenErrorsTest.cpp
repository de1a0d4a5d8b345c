// A slip of a screen's own controls is that screen's error: listed with its trail in the level-1
// list, kept in the event log, and the session goes on. What says the session itself has failed
// (its start or link, an object of the session gone, the fatal program error) still raises the
// alarm whose Close ends the program.
#include "CoreScreensFixture.h"

#include "components/ComError.h"
#include "components/ComponentRegistry.h"
#include "components/ErrorMonitor.h"
#include "components/WorklistData.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmToolBar.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"
#include "dialogs/frmMessage.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/VbError.h"
#include "service/frmEventLog.h"
#include "session/ErrorReporting.h"
#include "session/SessionObjects.h"
#include "support/ErrorNumber.h"
#include "support/FakeSoundPlayerFactory.h"
#include "worklist/frmWorklistDisplay.h"

#include <QGuiApplication>
#include <functional>
#include <limits>

namespace {

constexpr qint16 AlarmCloseButton = 4;
constexpr qint16 ListCloseButton = 4;

class ScreenErrorsTest : public CoreScreensFixture
{
protected:
    void SetUp() override
    {
        CoreScreensFixture::SetUp();
        ComponentRegistry::instance().registerFactory<SoundPlayerFactory>(
            [] { return std::make_shared<FakeSoundPlayerFactory>(); });
        AddOperator();
        StartSession();
        ASSERT_TRUE(IsShown(QStringLiteral("frmToolBar")));
    }

    static bool AlarmUp() { return g_frmLevel2Error && g_frmLevel2Error->Visible(); }

    static QString LatestListed()
    {
        if (!g_frmLevel1Error || !g_frmLevel1Error->Visible() ||
            g_frmLevel1Error->lstErrorMessages.ListCount() == 0)
            return {};
        return g_frmLevel1Error->lstErrorMessages.List(0);
    }

    static std::optional<SessionEventRecord> LatestKept(qint32 lNumber)
    {
        return New<SessionEventStore>()->LastOf({lNumber}, std::numeric_limits<qint64>::max());
    }

    // The session goes on: the toolbar opens a screen, and nothing is left disabled.
    void ExpectSessionGoesOn()
    {
        EXPECT_FALSE(AlarmUp());
        EXPECT_FALSE(g_bFatalError);
        ControlsTest::ClickOn(Toolbar().SScmdToolBar[frmToolBar::KitsButton]);
        EXPECT_TRUE(IsShown(QStringLiteral("frmKits")));
        EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
    }
};

// A handler of the toolbar steps outside its own control array; the error escapes the handler
// and is caught where the click was dispatched.
TEST_F(ScreenErrorsTest, AnIndexOutsideAControlArrayIsListedAndTheSessionGoesOn)
{
    frmToolBar &toolbar = Toolbar();
    QObject::connect(&toolbar.SScmdToolBar[frmToolBar::HomeButton], &Control::Click, &toolbar,
                     [&toolbar] { toolbar.SScmdToolBar[42].setValue(true); });
    ControlsTest::ClickOn(toolbar.SScmdToolBar[frmToolBar::HomeButton]);

    const QString listed = LatestListed();
    EXPECT_TRUE(listed.contains(QStringLiteral("Run-time error %1 at TESSARYN|frmToolBar::")
                                    .arg(VbError::ControlArrayElementMissing)))
        << listed.toStdString();
    EXPECT_TRUE(
        listed.startsWith(QStringLiteral("(%1)").arg(AppErrorCode(MainError::ScreenRunTimeError))))
        << listed.toStdString();
    const std::optional<SessionEventRecord> kept = LatestKept(MainError::ScreenRunTimeError);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->Level, 1);
    EXPECT_FALSE(kept->Fatal);
    EXPECT_TRUE(kept->Source.startsWith(QStringLiteral("TESSARYN|frmToolBar::")))
        << kept->Source.toStdString();
    ExpectSessionGoesOn();
}

struct ReportedCase
{
    const char *name;
    qint32 number;
    QString source;
    QString addition;
    bool fatal;
};

void PrintTo(const ReportedCase &c, std::ostream *out)
{
    *out << c.name;
}

class ScreenErrorsFatalTest : public ScreenErrorsTest,
                              public ::testing::WithParamInterface<ReportedCase>
{};

TEST_P(ScreenErrorsFatalTest, OnlyTheSessionsOwnFailuresEndTheProgram)
{
    const ReportedCase &c = GetParam();
    ReportError(c.number, c.source, c.addition);
    ControlsTest::DrainEvents();

    if (!c.fatal) {
        QString expected = QStringLiteral("Run-time error %1").arg(c.number);
        if (!c.addition.isEmpty())
            expected += QStringLiteral(" (%1)").arg(c.addition);
        EXPECT_TRUE(LatestListed().endsWith(expected + QStringLiteral(" at ") + c.source))
            << LatestListed().toStdString();
        const std::optional<SessionEventRecord> kept = LatestKept(MainError::ScreenRunTimeError);
        ASSERT_TRUE(kept.has_value());
        EXPECT_EQ(kept->Source, c.source);
        ExpectSessionGoesOn();
        return;
    }
    ASSERT_TRUE(AlarmUp());
    EXPECT_TRUE(g_bFatalError);
    g_frmLevel2Error->cmdButton[AlarmCloseButton].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_TRUE(Forms().isEmpty()) << LoadedForms().join(',').toStdString();
}

const QString ScreenSource = QStringLiteral("TESSARYN|frmWorklistEntry::Display_Record|"
                                            "frmWorklistEntry::SScmdDSCROK_Click");

// An error listed while the notice of where a printout went holds the screens: the list is no
// question, so once the notice is answered the screens take input again beside the list still on
// view, and it does not wait to be cleared first.
TEST_F(ScreenErrorsTest, AnErrorListedUnderThePrintNoticeHoldsNoScreenOnceItIsAnswered)
{
    frmEventLog &log = DefaultInstance<frmEventLog>();
    log.Show();
    bool bSeen = false;
    WhenShown whileUp([&] {
        frmMessage *notice = OpenMessage();
        if (!notice)
            return false;
        bSeen = true;
        ReportError(VbError::InvalidProcedureCall, ScreenSource, QString());
        EXPECT_FALSE(LatestListed().isEmpty());
        EXPECT_FALSE(log.Enabled());
        ControlsTest::ClickOn(notice->SScmdAction[0]);
        return true;
    });
    ControlsTest::ClickOn(log.SScmdPrint);
    ASSERT_TRUE(whileUp.Done() && bSeen);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_FALSE(LatestListed().isEmpty());
    EXPECT_TRUE(DisabledForms().isEmpty()) << DisabledForms().join(',').toStdString();
}

// Worklist display, Auto Number on a row that has its cup: the notice says so and waits for its
// OK. An instrument error comes up meanwhile beneath the notice, in the list or as the alarm, and
// the window system gives it the keyboard as a window manager gives it to a window it maps: it
// goes back to the notice, so Return answers the notice and the error stays on view with its line.
TEST_F(ScreenErrorsTest, AnErrorComingUpBeneathANoticeLeavesItTheKeys)
{
    const auto patient = New<CollabFactory>()->GetPatWLCollab();
    patient->AddNew();
    patient->SetSampleCupNum(3);
    patient->SetAccNum(QStringLiteral("AB12"));
    patient->Update();
    frmWorklistDisplay &display = DefaultInstance<frmWorklistDisplay>();
    ControlsTest::ShowActive(display);
    const struct
    {
        const char *name;
        qint32 lEvent;
        qint32 lSeverity;
        std::function<Form *()> screen;
    } errors[] = {
        {"list", 10, 2,
         [] {
             return g_frmLevel1Error.data();
         }},
        {"alarm", 11, 11,
         [] {
             return g_frmLevel2Error.data();
         }},
    };
    for (const auto &error : errors) {
        SCOPED_TRACE(error.name);
        ASSERT_GT(display.mlstDisplay.ListItems().Count(), 0);
        display.mlstDisplay.ListItems().Item(1).setSelected(true);
        ControlsTest::ClickOn(display.SScmdAutoNumber);
        frmMessage *notice = OpenMessage();
        ASSERT_NE(notice, nullptr);

        g_objErrorDisplayChannel->Publish(
            error.lEvent, QVariantMap{{QStringLiteral("Number"), AppErrorNumber(30987)},
                                      {QStringLiteral("Message"), QStringLiteral("Refused")},
                                      {QStringLiteral("DateTime"), QStringLiteral("12:00:00")},
                                      {QStringLiteral("AdditionalString"), QString()},
                                      {QStringLiteral("SeverityLevel"), error.lSeverity}});
        ControlsTest::DrainEvents();
        Form *screen = error.screen();
        ASSERT_TRUE(screen && screen->Visible());
        WindowOf(*screen)->activateWindow();
        ControlsTest::DrainEvents();
        EXPECT_EQ(QGuiApplication::focusWindow(), WindowOf(*notice)->windowHandle());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ControlsTest::DrainEvents();
        EXPECT_EQ(OpenMessage(), nullptr) << "Return answers the notice";
        EXPECT_TRUE(screen->Visible()) << "the error stays on view";
        if (screen == g_frmLevel1Error) {
            EXPECT_EQ(g_frmLevel1Error->lstErrorMessages.ListCount(), 1);
        }
        if (g_frmLevel1Error && g_frmLevel1Error->Visible())
            g_frmLevel1Error->cmdButton[ListCloseButton].setValue(true);
        if (AlarmUp())
            g_frmLevel2Error->cmdButton[AlarmCloseButton].setValue(true);
        ControlsTest::DrainEvents();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, ScreenErrorsFatalTest,
    ::testing::Values(
        ReportedCase{"FocusMoveOfAScreen", VbError::InvalidProcedureCall, ScreenSource, {}, false},
        ReportedCase{"ListIndexOfAScreenWithItsAddition", VbError::IndexOutOfBounds, ScreenSource,
                     QStringLiteral("sample 12"), false},
        ReportedCase{"TrailWithBlanksOfAScreen",
                     VbError::InvalidPropertyValue,
                     QStringLiteral("frmKits | TESSARYN"),
                     {},
                     false},
        ReportedCase{"RunTimeErrorOfTheSessionStart",
                     VbError::InvalidProcedureCall,
                     MainTrail(QStringLiteral("RunTessaryn"), QStringLiteral("TESSARYN")),
                     {},
                     true},
        ReportedCase{"ObjectOfTheSessionGone",
                     VbError::ObjectNotSet,
                     QStringLiteral("TESSARYN|frmHome::Form_Activate"),
                     {},
                     true},
        ReportedCase{"FatalProgramError", AppErrorNumber(30046), ScreenSource, {}, true}),
    [](const ::testing::TestParamInfo<ReportedCase> &info) { return info.param.name; });

} // namespace
