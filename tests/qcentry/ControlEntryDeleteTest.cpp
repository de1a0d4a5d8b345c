#include "QCEntryFixture.h"

#include "components/QCData.h"
#include "controls/ControlsTestHelpers.h"
#include "dialogs/frmMessage.h"
#include "platform/store/SqlQuery.h"
#include "support/LabelFits.h"
#include "support/RunSamples.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>
#include <functional>

using ControlsTest::DrainEvents;

namespace {

struct DeleteCase
{
    const char *name;
    // Prepares the screen (lot, test, level on view) before Delete is pressed.
    std::function<void(QCEntryFixture &)> prepare;
    // Answers to question 6 and, when asked, question 7.
    QList<qint32> answers;
    QString expectedLots;
    QString expectedTests;
    qint32 expectedLevels;
    bool bLotActive;
};

void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << c.name;
}

class ControlEntryDeleteTest : public QCEntryFixture,
                               public ::testing::WithParamInterface<DeleteCase>
{
protected:
    // name lots, tests of the shown lot, levels of the shown test, as "a,b" texts.
    QString Joined(const ComboBox &list) const
    {
        QStringList items;
        for (qint32 i = 0; i < list.ListCount(); ++i)
            items.append(list.List(i));
        return items.join(QLatin1Char(','));
    }

    bool lotActive(const QString &sLot) const
    {
        SqlQuery query(database(),
                       QStringLiteral("SELECT Controls_Active FROM Controls WHERE Controls_Lot ="
                                      " :lot"));
        query.bind(QStringLiteral(":lot"), sLot).exec();
        return query.next() && query.value<bool>(0);
    }
};

void ShowOneTestLot(QCEntryFixture &fixture, bool bInUse)
{
    QCEntryFixture &test = fixture;
    test.AddControl(QStringLiteral("SOLO"), QStringLiteral("S1"), QStringLiteral("CEA"), 1,
                    QStringLiteral("3"), QStringLiteral("0.2"));
    ASSERT_TRUE(test.Choose(test.Screen().cboControlName, QStringLiteral("SOLO")));
    if (bInUse)
        RunSamples::AddControl(5, test.Screen().cboControlLot.ItemData(0), 1);
}

// Delete asks whether the test goes (Yes), else whether the level goes; the last test of a lot
// takes the lot with it, and a lot something refers to is made inactive instead.
TEST_P(ControlEntryDeleteTest, TheDeleteQuestionsRemoveWhatTheyName)
{
    frmControlEntry &screen = OpenScreen();
    GetParam().prepare(*this);
    const QString sLot = screen.cboControlLot.Text();
    Click(screen.SScmdDeleteCancel);
    EXPECT_EQ(OpenMessageText(), Text(200));
    for (const qint32 nAnswer : GetParam().answers)
        Answer(nAnswer);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_TRUE(screen.Enabled());

    ASSERT_TRUE(Choose(screen.cboControlName, QStringLiteral("ANEMIA")));
    EXPECT_EQ(Joined(screen.cboControlName), GetParam().expectedLots);
    EXPECT_EQ(Joined(screen.cboControlTest), GetParam().expectedTests);
    EXPECT_EQ(screen.lstLevel.ListCount(), GetParam().expectedLevels);
    EXPECT_EQ(lotActive(sLot), GetParam().bLotActive);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlEntryDeleteTest,
    ::testing::Values(
        DeleteCase{
            "testOfTwo", [](QCEntryFixture &) {}, {6}, "ANEMIA,THYROID,TUMOR", "FER", 3, true},
        DeleteCase{
            "level", [](QCEntryFixture &) {}, {7, 6}, "ANEMIA,THYROID,TUMOR", "B12,FER", 2, true},
        DeleteCase{"levelKept",
                   [](QCEntryFixture &) {},
                   {7, 7},
                   "ANEMIA,THYROID,TUMOR",
                   "B12,FER",
                   3,
                   true},
        DeleteCase{"lastTestTakesTheLot",
                   [](QCEntryFixture &f) { ShowOneTestLot(f, false); },
                   {6},
                   "ANEMIA,THYROID,TUMOR",
                   "B12,FER",
                   3,
                   false},
        DeleteCase{"lotInUseBecomesInactive",
                   [](QCEntryFixture &f) { ShowOneTestLot(f, true); },
                   {7, 6},
                   "ANEMIA,THYROID,TUMOR",
                   "B12,FER",
                   3,
                   false}),
    [](const auto &info) { return std::string(info.param.name); });

class ControlEntryQuestionTest : public QCEntryFixture
{};

// Each delete question says, line by line, what Yes and what No will do, and shows whole.
TEST_F(ControlEntryQuestionTest, TheDeleteQuestionsSayWhatEachAnswerDoes)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SScmdDeleteCancel);
    for (const qint32 nQuestion : {200, 180}) {
        ASSERT_NE(OpenMessage(), nullptr) << nQuestion;
        EXPECT_EQ(OpenMessageText(), Text(nQuestion));
        const QStringList lines = OpenMessageText().split(QLatin1Char('\n'));
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Yes "))).size(), 1) << nQuestion;
        EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^No\\b"))).size(), 1)
            << nQuestion;
        ExpectShowsWhole(OpenMessage()->lblTitle);
        Answer(7);
    }
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(screen.lstLevel.ListCount(), 3) << "No to both deletes nothing";
}

// An error while an answer is handled ends with the forms enabled and no question left up.
TEST_F(ControlEntryQuestionTest, AnErrorInAnAnswerLeavesTheFormsEnabled)
{
    m_bErrorsExpected = true;
    SqlQuery(database(), QStringLiteral("CREATE TEMP TRIGGER KeepLevels BEFORE DELETE ON"
                                        " QCLevels BEGIN SELECT RAISE(ABORT, 'kept'); END"))
        .exec();
    frmControlEntry &screen = OpenScreen();
    Click(screen.SScmdDeleteCancel);
    Answer(7);
    Answer(6);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_TRUE(screen.Enabled());
    EXPECT_EQ(screen.lstLevel.ListCount(), 3);
    ASSERT_EQ(m_reports.reports.size(), 1);
    EXPECT_TRUE(m_reports.reports.first().startsWith(QString::number(QCDERecordset::WriteRefused) +
                                                     QLatin1Char('|')));
    EXPECT_TRUE(m_reports.reports.first().contains(
        QStringLiteral("frmControlEntry::m_frmMessage_ButtonPressed")));
}

// An error while a question is up withdraws the question: its late answer does nothing.
TEST_F(ControlEntryQuestionTest, AnErrorWithdrawsThePendingQuestion)
{
    m_bErrorsExpected = true;
    frmControlEntry &screen = OpenScreen();
    Click(screen.SScmdDeleteCancel);
    frmMessage *question = OpenMessage();
    ASSERT_NE(question, nullptr);
    screen.ErrorChannel(5, QStringLiteral("test"), QString());
    EXPECT_TRUE(screen.Enabled());
    question->SScmdAction[0].setValue(true);
    DrainEvents();
    EXPECT_EQ(Count(QStringLiteral("TestsControls")), 8);
    ASSERT_EQ(m_reports.reports.size(), 1);
    EXPECT_EQ(m_reports.reports.first(),
              QStringLiteral("%1|test|5").arg(static_cast<qint32>(0x80047E42u)));
}

// Outside a session an error logs, shows its box and unloads the screen; the box's answer
// reaches no dispatcher.
TEST_F(ControlEntryQuestionTest, WithoutASessionAnErrorUnloadsTheScreen)
{
    LeaveSession();
    const QPointer<frmControlEntry> screen = &OpenScreen();
    screen->ErrorChannel(5, QStringLiteral("test"), QString());
    DrainEvents();
    // An unloaded screen is deleted once events run.
    EXPECT_TRUE(screen.isNull() || !screen->IsLoaded());
    ASSERT_EQ(m_eventLog->lines.size(), 1);
    EXPECT_EQ(m_eventLog->lines.first(), QStringLiteral("-2147189182 test"));
    EXPECT_TRUE(OpenMessageText().contains(QStringLiteral("-2147189182")));
    Answer(1);
    EXPECT_EQ(OpenMessage(), nullptr);
}

// A picker left up when the screen was left is gone at the next showing, so that its Cancel
// cannot become a Delete.
TEST_F(ControlEntryQuestionTest, AShowingHidesAPickerLeftUp)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[2]);
    ASSERT_TRUE(screen.SSpnlControlTest.Visible());
    screen.Hide();
    OpenScreen();
    EXPECT_FALSE(screen.SSpnlControlTest.Visible());
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(177));
    EXPECT_EQ(Count(QStringLiteral("TestsControls")), 8);
}

TEST_F(ControlEntryQuestionTest, CloseWithEditsAnsweredNoLeavesWithoutSaving)
{
    frmControlEntry &screen = OpenScreen();
    Click(screen.SSpnlAction[0]);
    TypeInto(screen.txtMean, QStringLiteral("1"));
    Click(screen.SScmdClose);
    EXPECT_EQ(OpenMessageText(), Text(110));
    Answer(7);
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(screen.txtMean.Text(), QStringLiteral("220"));
    EXPECT_EQ(StoredLevel(QStringLiteral("AN2409"), QStringLiteral("B12"), 1),
              QStringLiteral("220|14|3|178|262|1"));
}

TEST_F(ControlEntryQuestionTest, AFifthLevelIsRefused)
{
    frmControlEntry &screen = OpenScreen();
    EnterNewLevel(4, QStringLiteral("900"), QStringLiteral("50"));
    Click(screen.SScmdSave);
    Answer(1);
    Click(screen.SSpnlAction[3]);
    EXPECT_EQ(OpenMessageText(), Text(553));
    Answer(1);
    EXPECT_FALSE(screen.SSpnlControlLevel.Visible());
    EXPECT_EQ(screen.SScmdDeleteCancel.Caption(), Text(177));
    EXPECT_EQ(screen.lstLevel.ListCount(), 4);
}

} // namespace

namespace {

struct CloseCase
{
    const char *name;
    bool bFromStartupScreen;
    bool bLoadedAfter;
};

void PrintTo(const CloseCase &c, std::ostream *out)
{
    *out << c.name;
}

class CloseTest : public QCEntryFixture, public ::testing::WithParamInterface<CloseCase>
{};

// Opened from the start-up screen, Close unloads the screen; inside a session it stays loaded
// and the home screen comes to the front.
TEST_P(CloseTest, CloseWithoutEditsLeavesAsTheScreenWasOpened)
{
    if (GetParam().bFromStartupScreen)
        LeaveSession();
    const QPointer<frmControlEntry> screen = &OpenScreen();
    Click(screen->SScmdClose);
    EXPECT_EQ(OpenMessage(), nullptr);
    // An unloaded screen is deleted once events run.
    EXPECT_EQ(!screen.isNull() && screen->IsLoaded(), GetParam().bLoadedAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseTest,
                         ::testing::Values(CloseCase{"fromStartupScreen", true, false},
                                           CloseCase{"inSession", false, true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

namespace {

// Left unanswered for five seconds, the question whether the level goes answers No: nothing is
// deleted. Asked again and answered Yes, the level goes.
TEST_F(QCEntryFixture, TheDeleteLevelQuestionAnswersNoAfterFiveSeconds)
{
    frmControlEntry &screen = OpenScreen();
    const qint32 levels = Count(QStringLiteral("QCLevels"));
    Click(screen.SScmdDeleteCancel);
    Answer(MsgAnswer::No);
    QPointer<frmMessage> question = OpenMessage();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(OpenMessageText(), Text(180));
    EXPECT_TRUE(question->tmrMessage.Enabled());
    EXPECT_EQ(question->tmrMessage.Interval(), 5000);
    emit question->tmrMessage.Elapsed();
    DrainEvents();
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(Count(QStringLiteral("QCLevels")), levels);
    EXPECT_TRUE(screen.Enabled());

    Click(screen.SScmdDeleteCancel);
    Answer(MsgAnswer::No);
    Answer(MsgAnswer::Yes);
    EXPECT_EQ(Count(QStringLiteral("QCLevels")), levels - 1);
    EXPECT_FALSE(screen.SSpnlControlTest.Visible());
}

struct LateYesCase
{
    const char *name;
    // Brings up the question with a time-out over the screen.
    std::function<void(QCEntryFixture &, frmControlEntry &)> ask;
    qint32 questionText;
};

void PrintTo(const LateYesCase &c, std::ostream *out)
{
    *out << c.name;
}

class LateYesTest : public QCEntryFixture, public ::testing::WithParamInterface<LateYesCase>
{
protected:
    static void MouseAt(QEvent::Type type, Form &form, const QPoint &global)
    {
        QWindow *window = WindowOf(form)->windowHandle();
        if (type == QEvent::MouseButtonPress)
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier,
                              window->mapFromGlobal(global));
        else
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier,
                                window->mapFromGlobal(global));
        DrainEvents();
    }
};

// The operator presses Yes as the question's five seconds run out: the question answers No and
// closes between the press and the release, which comes to the screen beneath, on the action
// panel of Add test. The release is not the screen's: no action starts, no test picker opens,
// nothing is written.
TEST_P(LateYesTest, AYesPressedAsTheQuestionTimesOutPassesNothingToTheScreen)
{
    frmControlEntry &screen = OpenScreen();
    const qint32 levels = Count(QStringLiteral("QCLevels"));
    const qint32 lots = Count(QStringLiteral("Controls"));
    GetParam().ask(*this, screen);
    QPointer<frmMessage> question = OpenMessage();
    ASSERT_NE(question, nullptr);
    ASSERT_EQ(OpenMessageText(), Text(GetParam().questionText));
    SSCommand *yes = nullptr;
    for (SSCommand &button : question->SScmdAction) {
        if (button.Visible() && button.Tag().toInt() == MsgAnswer::Yes)
            yes = &button;
    }
    ASSERT_NE(yes, nullptr);

    const QWidget *yesWidget = WidgetOf(*yes);
    MouseAt(QEvent::MouseButtonPress, *question,
            yesWidget->mapToGlobal(yesWidget->rect().center()));
    emit question->tmrMessage.Elapsed();
    DrainEvents();
    ASSERT_EQ(OpenMessage(), nullptr);
    ASSERT_TRUE(screen.Enabled());
    const QWidget *panel = WidgetOf(screen.SSpnlAction[2]);
    MouseAt(QEvent::MouseButtonRelease, screen, panel->mapToGlobal(panel->rect().center()));

    for (const SSPanel &action : screen.SSpnlAction)
        EXPECT_NE(action.BevelOuter(), ssInsetBevel) << "an action started: " << action.Index();
    EXPECT_FALSE(screen.SSpnlControlTest.Visible());
    EXPECT_EQ(OpenMessage(), nullptr);
    EXPECT_EQ(Count(QStringLiteral("QCLevels")), levels);
    EXPECT_EQ(Count(QStringLiteral("Controls")), lots);
}

INSTANTIATE_TEST_SUITE_P(
    Questions, LateYesTest,
    ::testing::Values(LateYesCase{"deleteLevel",
                                  [](QCEntryFixture &fixture, frmControlEntry &screen) {
                                      fixture.Click(screen.SScmdDeleteCancel);
                                      fixture.Answer(MsgAnswer::No);
                                  },
                                  180},
                      LateYesCase{"newLot",
                                  [](QCEntryFixture &fixture, frmControlEntry &screen) {
                                      fixture.Click(screen.SSpnlAction[0]);
                                      fixture.TypeInto(screen.txtIDLot, QStringLiteral("AN2501"));
                                      fixture.Click(screen.SScmdSave);
                                  },
                                  1318}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
