// A screen that comes up by itself (the session's start, an event, a timer) while a question
// holds the screens comes up beneath it, disabled with them; the keyboard stays with the
// question, and the answer enables it with the others.
#include "ControlsTestHelpers.h"

#include "platform/controls/SSCommand.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <functional>

using namespace ControlsTest;

namespace {

class PlainForm : public Form
{
public:
    explicit PlainForm(const QString &name) : Form(name)
    {
        setBorderStyle(vbFixedDialog);
        setControlBox(false);
        SScmdAction.Move(100, 100, 1200, 600);
    }
    SSCommand SScmdAction{this, QStringLiteral("SScmdAction")};
};

// Enables every form as a screen's answer does, then leaves.
void EnableEveryForm()
{
    for (Form *form : Forms())
        form->setEnabled(true);
}

class QuestionHoldTest : public FormsFixture
{
protected:
    void SetUp() override
    {
        FormsFixture::SetUp();
        home = new PlainForm(QStringLiteral("frmHome"));
        ShowActive(*home);
        other = new PlainForm(QStringLiteral("frmReagents"));
    }

    // The screens disabled, then the question asked over them; its button answers with `answer`.
    void Ask(const std::function<void()> &answer = EnableEveryForm)
    {
        for (Form *form : Forms())
            form->setEnabled(false);
        question = new PlainForm(QStringLiteral("frmMessage"));
        question->setWaitsForAnswer(true);
        QObject::connect(&question->SScmdAction, &Control::Click, question, [this, answer] {
            answer();
            question->Unload();
        });
        question->Show();
        DrainEvents();
    }

    bool QuestionHasTheKeyboard() const
    {
        return question && QGuiApplication::focusWindow() == WindowOf(*question)->windowHandle();
    }

    QPointer<PlainForm> home;
    QPointer<PlainForm> other;
    QPointer<PlainForm> question;
};

struct ComingUp
{
    const char *what;
    std::function<void(Form &)> act;
};

class ScreenComingUpTest : public QuestionHoldTest, public testing::WithParamInterface<ComingUp>
{};

TEST_P(ScreenComingUpTest, ComesUpDisabledBeneathTheQuestionAndTheAnswerEnablesIt)
{
    Ask();
    GetParam().act(*other);
    DrainEvents();
    EXPECT_FALSE(other->Enabled());
    EXPECT_EQ(FormsInWindowOrder().last(), question.data());
    EXPECT_TRUE(QuestionHasTheKeyboard());

    // A click on it, as on any screen the question holds, hands the keyboard to the question.
    WindowOf(*other)->activateWindow();
    DrainEvents();
    EXPECT_TRUE(QuestionHasTheKeyboard());

    ClickOn(question->SScmdAction);
    EXPECT_FALSE(question);
    EXPECT_TRUE(other->Enabled());
    EXPECT_TRUE(home->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Ways, ScreenComingUpTest,
                         testing::Values(ComingUp{"loaded",
                                                  [](Form &form) {
                                                      form.Load();
                                                  }},
                                         ComingUp{"shown",
                                                  [](Form &form) {
                                                      form.Show();
                                                  }},
                                         ComingUp{"shown, enabled and brought to the front",
                                                  [](Form &form) {
                                                      form.Show();
                                                      form.setEnabled(true);
                                                      form.ZOrder(0);
                                                  }},
                                         ComingUp{"loaded, then enabled", [](Form &form) {
                                                      form.Load();
                                                      form.setEnabled(true);
                                                  }}));

// A screen shown while a notice waits modally for its OK comes up disabled and is enabled with
// the others when the notice closes.
TEST_F(QuestionHoldTest, AScreenShownUnderAModalNoticeIsEnabledWhenItCloses)
{
    QPointer<PlainForm> notice = new PlainForm(QStringLiteral("frmNotice"));
    notice->setWaitsForAnswer(true);
    QObject::connect(&notice->SScmdAction, &Control::Click, notice,
                     [&notice] { notice->Unload(); });
    bool bDisabledUnder = false;
    QTimer::singleShot(0, other, [&] {
        other->Show();
        other->setEnabled(true);
        bDisabledUnder = !other->Enabled();
        ClickOn(notice->SScmdAction);
    });
    notice->Show(vbModal);
    DrainEvents();
    EXPECT_TRUE(bDisabledUnder);
    EXPECT_TRUE(other->Enabled());
    EXPECT_TRUE(home->Enabled());
}

// A question that leaves without an answer enabling the screens (unloaded, or only hidden)
// leaves no screen it held grey with nothing in front, whether the screen was loaded after it or
// before it and shown while it was up; a screen the program disabled itself stays so.
struct LeavingUnanswered
{
    const char *what;
    bool bLoadedBefore;
    std::function<void(Form &)> leave;
};

void PrintTo(const LeavingUnanswered &leaving, std::ostream *out)
{
    *out << leaving.what;
}

class QuestionGoneUnansweredTest : public QuestionHoldTest,
                                   public testing::WithParamInterface<LeavingUnanswered>
{};

TEST_P(QuestionGoneUnansweredTest, LeavesTheScreenThatCameUpUnderItEnabled)
{
    if (GetParam().bLoadedBefore)
        other->Load();
    Ask();
    other->Show();
    DrainEvents();
    ASSERT_FALSE(other->Enabled());
    GetParam().leave(*question);
    DrainEvents();
    EXPECT_TRUE(other->Enabled());
    EXPECT_FALSE(home->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, QuestionGoneUnansweredTest,
    testing::Values(LeavingUnanswered{"shown under it, the question unloaded", false,
                                      [](Form &form) {
                                          form.Unload();
                                      }},
                    LeavingUnanswered{"loaded before it and shown under it, the question unloaded",
                                      true,
                                      [](Form &form) {
                                          form.Unload();
                                      }},
                    LeavingUnanswered{"shown under it, the question hidden", false,
                                      [](Form &form) {
                                          form.Hide();
                                      }},
                    LeavingUnanswered{"loaded before it and shown under it, the question hidden",
                                      true, [](Form &form) {
                                          form.Hide();
                                      }}));

} // namespace
