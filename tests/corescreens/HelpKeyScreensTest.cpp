// F1 opens help on every screen as the toolbar's Help and right-click → Help open it: the topic
// of the control with the focus, else the topic the Help button shows for the screen in front.
// The error list shows the topic of its chosen line, as its own Help button does.
#include "CoreScreensFixture.h"

#include "configuration/frmConfiguration.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmToolBar.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmMessage.h"
#include "kits/frmAdjustmentLog.h"
#include "kits/frmKits.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/controls/HelpKey.h"
#include "qc/frmQCLog.h"
#include "results/frmReviewResults.h"
#include "service/frmEventLog.h"
#include "status/frmHome.h"
#include "status/frmReagents.h"
#include "status/frmTemperature.h"
#include "support/ErrorNumber.h"
#include "support/XOperator.h"
#include "support/XWindowStack.h"
#include "worklist/frmWorklistEntry.h"

#include <QAction>
#include <QApplication>

namespace {

template <typename T> Form &ScreenOf()
{
    return DefaultInstance<T>();
}

class HelpKeyScreensTest : public CoreScreensFixture
{
protected:
    void SetUp() override
    {
        CoreScreensFixture::SetUp();
        AddOperator();
        StartSession();
    }

    static QString ShownTopic()
    {
        return DefaultInstance<frmToolBar>().cdlHelp.ShownPage().fragment();
    }

    static void PressF1(Form &screen)
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : WindowOf(screen), Qt::Key_F1);
        ControlsTest::DrainEvents();
    }

    // The screen active with the keyboard. On a display the window manager maps the help window
    // and gives it the keyboard in its own time: the screen takes it back once it has.
    static void TakeTheKeyboard(Form &screen)
    {
        if (XWindowStack::Available()) {
            EXPECT_TRUE(XOperator::SettleUntil([] {
                return XOperator::KeyboardWindow() == QLatin1String("HelpWindow");
            })) << XOperator::KeyboardWindow().toStdString();
        }
        ControlsTest::ShowActive(screen);
        if (XWindowStack::Available()) {
            EXPECT_TRUE(XOperator::SettleUntil([&screen] {
                return XOperator::KeyboardWindow() == screen.Name() &&
                       QApplication::activeWindow() == WindowOf(screen);
            })) << XOperator::KeyboardWindow().toStdString();
        }
    }

    void AnswerAnyMessage()
    {
        while (OpenMessage() != nullptr) {
            if (!Answer(MsgAnswer::OK) && !Answer(MsgAnswer::No))
                break;
        }
    }
};

TEST_F(HelpKeyScreensTest, F1OpensTheTopicOfTheControlWithTheFocusElseTheScreensOnEveryScreen)
{
    frmToolBar &toolbar = Toolbar();
    // Opened by a toolbar button, or by a menu item where `menu` is set.
    const struct
    {
        const char *what;
        qint16 button;
        Menu frmToolBar::*menu;
        Form &(*screen)();
    } screens[] = {
        {"home", frmToolBar::HomeButton, nullptr, &ScreenOf<frmHome>},
        {"worklist entry", frmToolBar::WorklistButton, nullptr, &ScreenOf<frmWorklistEntry>},
        {"kits", frmToolBar::KitsButton, nullptr, &ScreenOf<frmKits>},
        {"results review", frmToolBar::ReviewButton, nullptr, &ScreenOf<frmReviewResults>},
        {"QC log", 0, &frmToolBar::mnuQCLog, &ScreenOf<frmQCLog>},
        {"adjustment log", 0, &frmToolBar::mnuAdjustmentLog, &ScreenOf<frmAdjustmentLog>},
        {"settings", 0, &frmToolBar::mnuConfigurations, &ScreenOf<frmConfiguration>},
        {"reagents", 0, &frmToolBar::mnuReagentStatus, &ScreenOf<frmReagents>},
        {"temperatures", 0, &frmToolBar::mnuTemperature, &ScreenOf<frmTemperature>},
        {"event log", 0, &frmToolBar::mnuErrorLog, &ScreenOf<frmEventLog>},
    };
    for (const auto &s : screens) {
        SCOPED_TRACE(s.what);
        if (s.menu)
            ActionOf(toolbar.*s.menu)->trigger();
        else
            toolbar.SScmdToolBar[s.button].setValue(true);
        ControlsTest::DrainEvents();
        AnswerAnyMessage();
        Form &screen = s.screen();
        ASSERT_TRUE(screen.Visible());
        toolbar.SScmdToolBar[frmToolBar::HelpButton].setValue(true);
        const QString screensTopic = ShownTopic();
        TakeTheKeyboard(screen);

        // Every control that can take the focus now: its own topic (or its frame's), else the
        // screen's.
        int withTopic = 0;
        int withoutTopic = 0;
        for (ControlBase *base : screen.Controls()) {
            auto *control = qobject_cast<Control *>(base);
            if (!control)
                continue;
            try {
                control->SetFocus();
            } catch (const ComError &) {
                continue;
            }
            ControlsTest::DrainEvents();
            if (!ControlsTest::HasFocus(*control) || !screen.Visible())
                continue;
            const qint32 lTopic = HelpKey::TopicOf(control);
            PressF1(screen);
            EXPECT_EQ(ShownTopic(),
                      lTopic != 0 ? QStringLiteral("topic-%1").arg(lTopic) : screensTopic)
                << control->Name().toStdString();
            ++(lTopic != 0 ? withTopic : withoutTopic);
            AnswerAnyMessage();
        }
        EXPECT_GT(withTopic + withoutTopic, 0) << "no control took the focus";
    }
}

// F1 on the error list shows what its Help button shows for the chosen line.
TEST_F(HelpKeyScreensTest, F1OnTheErrorListShowsWhatItsHelpShows)
{
    ReportError(AppErrorNumber(30083), QStringLiteral("HelpKeyScreensTest"), QString());
    ControlsTest::DrainEvents();
    ASSERT_TRUE(g_frmLevel1Error && g_frmLevel1Error->Visible());
    ControlsTest::ShowActive(*g_frmLevel1Error);
    g_frmLevel1Error->lstErrorMessages.setListIndex(0);
    ControlsTest::Focus(g_frmLevel1Error->lstErrorMessages);
    PressF1(*g_frmLevel1Error);
    const QUrl byKey = g_frmLevel1Error->cdlHelp.ShownPage();
    ASSERT_FALSE(byKey.isEmpty());
    g_frmLevel1Error->SScmdHelp.setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_EQ(g_frmLevel1Error->cdlHelp.ShownPage(), byKey);
    EXPECT_TRUE(g_frmLevel1Error->cdlHelp.HelpWindowVisible());
}

} // namespace
