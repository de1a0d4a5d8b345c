// Every screen and dialog of a session, opened as the toolbar, the menus and the screens' own
// buttons open them: each help context they carry or hand to the toolbar has its topic in the
// help file, and after all of it log-off and Shut Down leave no form loaded, so the program ends.
#include "CoreScreensFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Registry.h"
#include "configuration/frmConfiguration.h"
#include "controls/ControlsTestHelpers.h"
#include "core/frmLogin.h"
#include "core/frmStartup.h"
#include "core/frmToolBar.h"
#include "dialogs/HelpFileSetting.h"
#include "dialogs/frmDateRange.h"
#include "dialogs/frmMessage.h"
#include "dialogs/frmSearch.h"
#include "kits/frmAdjustmentLog.h"
#include "kits/frmKits.h"
#include "lis/frmLIS.h"
#include "platform/controls/DefaultInstance.h"
#include "qc/frmQCChoice.h"
#include "qc/frmQCLog.h"
#include "results/frmReviewResults.h"
#include "support/DialogDriver.h"
#include "worklist/frmWorklistEntry.h"

#include <QAction>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Codes typed into a configuration page that shows its access frame: LISCode on the LIS page,
// MakerCode on any other.
constexpr const char *LISCode = "PLOVERS";
constexpr const char *MakerCode = "M4TVAL";
// The longest a notice of the screens stays up by itself.
constexpr int NoticeMilliseconds = 5500;

class EveryScreenTest : public CoreScreensFixture
{
protected:
    void SetUp() override
    {
        CoreScreensFixture::SetUp();
        // The fixture's operator must exist for StartSession's log-in to succeed.
        AddOperator();
    }

    // Events are drained so the screen's handler has run, then the context the toolbar holds
    // afterwards is noted, since screens hand theirs to the toolbar.
    void Press(SSCommand &button)
    {
        button.setValue(true);
        ControlsTest::DrainEvents();
        NoteHelpContext();
    }

    void Choose(Menu &menu)
    {
        // A menu is reached through its QAction and triggered as a click would trigger it.
        ActionOf(menu)->trigger();
        ControlsTest::DrainEvents();
        NoteHelpContext();
    }

    // The topic the toolbar's Help button would open now.
    void NoteHelpContext() { m_contexts.insert(Toolbar().cdlHelp.HelpContext()); }

    // The topics every loaded screen and control carries in its design.
    void NoteDesignedContexts()
    {
        // Collects the form's own context and those of its Control and Menu children; other kinds
        // of control are skipped.
        for (Form *form : Forms()) {
            m_contexts.insert(form->HelpContextID());
            for (ControlBase *base : form->Controls()) {
                if (auto *control = qobject_cast<Control *>(base))
                    m_contexts.insert(control->HelpContextID());
                else if (auto *menu = qobject_cast<Menu *>(base))
                    m_contexts.insert(menu->HelpContextID());
            }
        }
    }

    // Answers a modeless dialog of the screen, the way the operator closes it.
    template <typename Dialog> void Close(const std::function<void(Dialog &)> &answer)
    {
        // The dialog must be the last form shown. Noting the context before and after the answer
        // catches both the dialog's context and that of the screen it returns to.
        Dialog *dialog = LastShownForm<Dialog>();
        ASSERT_NE(dialog, nullptr) << Dialog::staticMetaObject.className();
        NoteHelpContext();
        answer(*dialog);
        ControlsTest::DrainEvents();
        NoteHelpContext();
    }

    void ChooseAllDates(SSCommand &opener)
    {
        Press(opener);
        // Clicks panel 2 of the range and presses OK, so the screen is left on the chosen range.
        Close<frmDateRange>([](frmDateRange &dialog) {
            emit dialog.pnlDateRange[2].Click();
            dialog.SScmdOK.setValue(true);
        });
    }

    void CancelSearch(SSCommand &opener)
    {
        Press(opener);
        Close<frmSearch>([](frmSearch &dialog) { dialog.SScmdCancel.setValue(true); });
    }

    void AnswerAnyMessage()
    {
        // Answers OK, else No, for as long as a box is open. A box with neither button ends the
        // loop, so it cannot spin forever.
        while (OpenMessage() != nullptr) {
            if (!Answer(MsgAnswer::OK) && !Answer(MsgAnswer::No))
                break;
        }
    }

    void OpenEveryScreen()
    {
        // Each toolbar screen is opened, then the menus. Every screen's choices and its search or
        // date dialogs are opened too, so their contexts are noted.
        StartSession();
        frmToolBar &toolbar = Toolbar();

        Press(toolbar.SScmdToolBar[frmToolBar::WorklistButton]);
        frmWorklistEntry &entry = DefaultInstance<frmWorklistEntry>();
        for (SSCommand &kind : entry.SScmdChoice)
            Press(kind);
        CancelSearch(entry.SScmdSearch);
        Press(entry.SScmdWorklistDisplay);

        Press(toolbar.SScmdToolBar[frmToolBar::KitsButton]);
        CancelSearch(DefaultInstance<frmKits>().SScmdSearch);

        Press(toolbar.SScmdToolBar[frmToolBar::LISButton]);
        ChooseAllDates(DefaultInstance<frmLIS>().SScmdDateTime);

        Press(toolbar.SScmdToolBar[frmToolBar::ReviewButton]);
        frmReviewResults &review = DefaultInstance<frmReviewResults>();
        // The review screen may raise a message on opening, after its range and after panel 1 is
        // clicked. Each message is answered so the next press reaches the screen.
        AnswerAnyMessage();
        ChooseAllDates(review.SScmdDateAndTimeRange);
        AnswerAnyMessage();
        emit review.SSpnlResultChoice[1].Click();
        ControlsTest::DrainEvents();
        AnswerAnyMessage();
        CancelSearch(review.SScmdSearch);

        Press(toolbar.SScmdToolBar[frmToolBar::QCButton]);
        Close<frmQCChoice>([](frmQCChoice &chooser) {
            chooser.SScmdButton[frmQCChoice::ControlEntry].setValue(true);
        });

        Choose(toolbar.mnuQCLog);
        AnswerAnyMessage();
        ChooseAllDates(DefaultInstance<frmQCLog>().SScmdDateTime);
        AnswerAnyMessage();

        Choose(toolbar.mnuAdjustmentLog);
        AnswerAnyMessage();
        ChooseAllDates(DefaultInstance<frmAdjustmentLog>().SScmdDateTime);
        AnswerAnyMessage();

        Choose(toolbar.mnuConfigurations);
        frmConfiguration &settings = DefaultInstance<frmConfiguration>();
        // Every page is pressed. A page that shows the access frame gets its code and then the
        // password OK, so its contents open.
        for (SSCommand &page : settings.SScmdChoice) {
            Press(page);
            if (!settings.FraConfig[frmConfiguration::AccessPage].Visible())
                continue;
            settings.txtPassword.setText(
                QLatin1String(page.Index() == frmConfiguration::LISPage ? LISCode : MakerCode));
            Press(settings.SScmdPasswordOK);
        }

        for (Menu *menu : {&toolbar.mnuReagentStatus, &toolbar.mnuTemperature, &toolbar.mnuErrorLog,
                           &toolbar.mnuExport, &toolbar.mnuAbout})
            Choose(*menu);
        // The log-in box from User Info is closed with its first action button, and the one from
        // Change User with its second.
        Choose(toolbar.mnuUserInfo);
        Close<frmLogin>([](frmLogin &box) { box.SScmdAction[0].setValue(true); });
        Choose(toolbar.mnuChangeUser);
        Close<frmLogin>([](frmLogin &box) { box.SScmdAction[1].setValue(true); });
        Press(toolbar.SScmdToolBar[frmToolBar::HomeButton]);
        Press(toolbar.SScmdToolBar[frmToolBar::HelpButton]);
        // Finally the designed contexts of every form still loaded are added.
        NoteDesignedContexts();
    }

    QSet<qint32> m_contexts;
};

TEST_F(EveryScreenTest, EveryHelpContextOfTheScreensHasItsTopic)
{
    OpenEveryScreen();

    QFile help(New<Registry>()->Get(HelpFileSetting(0)));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly)) << help.fileName().toStdString();
    const QString page = QString::fromUtf8(help.readAll());
    QSet<qint32> topics;
    // Anchors of the form id="topic-N" are gathered from the help file named in the registry. A
    // number found twice is a failure of its own.
    const QRegularExpression anchor(QStringLiteral("id=\"topic-(\\d+)\""));
    for (const QRegularExpressionMatch &match : anchor.globalMatch(page)) {
        const qint32 lTopic = match.captured(1).toInt();
        EXPECT_FALSE(topics.contains(lTopic)) << "two topics " << lTopic;
        topics.insert(lTopic);
    }
    // 0 opens the contents; every other number is a topic of its own.
    m_contexts.remove(0);
    // An empty set would let the loop below pass without checking anything.
    ASSERT_FALSE(m_contexts.isEmpty());
    for (const qint32 lContext : std::as_const(m_contexts))
        EXPECT_TRUE(topics.contains(lContext)) << "no topic " << lContext;
}

TEST_F(EveryScreenTest, ShutDownAfterEveryScreenLeavesNoFormLoaded)
{
    OpenEveryScreen();
    Press(Toolbar().SScmdToolBar[frmToolBar::LogOffButton]);
    // Log-off must return to the start-up screen with no other form loaded.
    ASSERT_TRUE(IsShown(QStringLiteral("frmStartup")));
    EXPECT_EQ(LoadedForms(), QStringList{QStringLiteral("frmStartup")});

    // Shut Down asks for confirmation in a modal box. The poller answers Yes from inside that
    // box's event loop while setValue below is still running the handler.
    WhenShown yes([this] { return Answer(MsgAnswer::Yes); });
    DefaultInstance<frmStartup>().SScmdMain[frmStartup::ShutDownProgram].setValue(true);
    ControlsTest::DrainEvents();
    EXPECT_TRUE(yes.Done());
    // No form may remain, since the program ends when the last one goes.
    EXPECT_TRUE(Forms().isEmpty()) << LoadedForms().join(',').toStdString();
    // Nothing left to answer or to time out brings a form back.
    QTest::qWait(NoticeMilliseconds);
    EXPECT_TRUE(Forms().isEmpty()) << LoadedForms().join(',').toStdString();
}

} // namespace
