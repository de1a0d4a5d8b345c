/*
 * Drives the message box through Display, both modeless and modal, and checks how it refuses bad
 * arguments, its layout in twips, its button captions and answers, Esc and window-manager closes,
 * the timeout and its icons. ButtonSets holds the expected buttons and their left edges for each
 * buttons value from 0 to 6, and several tests loop over it. AnswerLog listens to ButtonPressed
 * and records each answer together with whether the box was still loaded when it was raised. The
 * fixture's ShowBox and DisplayModal attach that log before calling Display. Modal tests queue
 * their actions with a zero-delay timer so that they run inside Display's own loop.
 */
#include "DialogsFixture.h"

#include "dialogs/frmMessage.h"
#include "platform/controls/TitleBar.h"

#include <QTimer>
#include <optional>
#include <vector>

using namespace ControlsTest;

namespace {

// A button of a set as the operator sees it: its caption's text number (0: the fixed "OK")
// and the answer it gives.
struct ExpectedButton
{
    // Compared with Text(lCaption). When it is non-zero it is also expected among the texts the
    // box looks up, in button order.
    qint32 lCaption;
    // Expected both as the button's Tag text and as the value ButtonPressed carries when that
    // button is clicked.
    qint32 nAnswer;
};

// What one buttons value must produce: its buttons from left to right, and each button's left edge
// in twips.
struct ExpectedSet
{
    qint32 nButtons;
    std::vector<ExpectedButton> buttons;
    // Left edges are 2035 twips apart, a 1935-wide button plus 100. Every row is centred on 4785,
    // half the 9570 box width. One button at 3817.5 spans to 5752.5, and two at 2800 and 4835 span
    // 2800 to 6770.
    std::vector<double> lefts;
};

// A function-local static, so the table is built once, on first use, and shared by every test that
// loops over it.
const std::vector<ExpectedSet> &ButtonSets()
{
    static const std::vector<ExpectedSet> sets = {
        {0, {{373, 1}}, {3817.5}},
        {1, {{373, 1}, {102, 2}}, {2800, 4835}},
        {2, {{27, 3}, {462, 4}, {261, 5}}, {1782.5, 3817.5, 5852.5}},
        {3, {{621, 6}, {343, 7}, {102, 2}}, {1782.5, 3817.5, 5852.5}},
        {4, {{621, 6}, {343, 7}}, {2800, 4835}},
        {5, {{462, 4}, {102, 2}}, {2800, 4835}},
        {6, {{0, 1}}, {3817.5}},
    };
    return sets;
}

// The answers a message box sends, through ButtonPressed.
class AnswerLog : public QObject
{
public:
    // The lambda holds a reference to the box and calls IsLoaded during the signal. This records
    // whether the answer came before the box unloaded.
    void Watch(frmMessage &box)
    {
        connect(&box, &frmMessage::ButtonPressed, this, [this, &box](qint32 &nButton) {
            answers.append(nButton);
            stillLoaded.append(box.IsLoaded());
        });
    }

    // One entry for each ButtonPressed, in order. Tests clear the lists between cases, so a second
    // or late answer shows up as an extra entry.
    QList<qint32> answers;
    // Runs parallel to answers: the value of IsLoaded at the moment each answer was raised.
    QList<bool> stillLoaded;
};

QString Lines(int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("Line %1").arg(i + 1);
    return lines.join(QLatin1Char('\n'));
}

class MessageBoxTest : public DialogsFixture
{
protected:
    // Shows a new modeless box and returns it (Display's result in `result`).
    QPointer<frmMessage> ShowBox(qint32 nButtons, qint32 nIcon = 0, const QString &sTitle = {},
                                 qint32 nDefault = 1, qint32 lTimer = 0, qint32 *result = nullptr)
    {
        // Held by a QPointer so the test can see when the box deletes itself after unloading.
        QPointer<frmMessage> box = new frmMessage;
        log.Watch(*box);
        // A non-modal call with no modal loop. The tests expect it to return 0 at once, with the
        // box left up until it is answered.
        const qint32 answer = box->Display(QStringLiteral("Proceed?"), nButtons, nIcon, sTitle,
                                           false, lTimer, nDefault);
        if (result)
            *result = answer;
        return box;
    }

    // Runs a modal Display; `whileShown` acts on the box once it is up.
    qint32 DisplayModal(qint32 nButtons, qint32 nDefault, qint32 lTimer,
                        const std::function<void(frmMessage &)> &whileShown)
    {
        QPointer<frmMessage> box = new frmMessage;
        log.Watch(*box);
        // Queued before Display, so it fires once Display's modal loop is spinning. With the box
        // as the context object, the call is dropped if the box is already deleted; the QPointer
        // check covers the same case inside.
        QTimer::singleShot(0, box, [box, whileShown] {
            if (box)
                whileShown(*box);
        });
        // Blocks until a press, a close or the timer ends the modal loop. Icon 1 and an empty
        // title are fixed for every modal case.
        return box->Display(QStringLiteral("Go on?"), nButtons, 1, {}, true, lTimer, nDefault);
    }

    // One log shared by every box the helpers create in a test.
    AnswerLog log;
};

// One refused Display call: its arguments, and the error number and description it must raise.
struct RefusedCall
{
    const char *what;
    QString sTitle;
    QString sMessage;
    qint32 nButtons;
    qint32 nIcon;
    qint32 nDefault;
    qint32 lNumber;
    const char *sDescription;
};

TEST_F(MessageBoxTest, WrongArgumentsAreRefusedInOrderAndNoBoxStays)
{
    // 32 characters is the longest title accepted, and 33 is the first one refused.
    const QString title32(32, QLatin1Char('T'));
    const QString title33(33, QLatin1Char('T'));
    // Forty lines are taller than the message area at the default font, so this message raises 101
    // unless an earlier check fails first.
    const QString tooTall = Lines(40);
    // Several cases break more than one rule at once, and the expected error shows the order of
    // the checks: title, message height, buttons (0 to 6), icon (0 to 3), then default. For
    // example, "title first of all faults" breaks every rule and still gets 100.
    const RefusedCall cases[] = {
        {"title of 33", title33, "m", 0, 0, 1, 100, "Title too long."},
        {"title first of all faults", title33, tooTall, 9, 9, 0, 100, "Title too long."},
        {"message too tall", title32, tooTall, 0, 0, 1, 101,
         "Message too long or too large to fit."},
        {"message before buttons",
         {},
         tooTall,
         7,
         9,
         0,
         101,
         "Message too long or too large to fit."},
        {"buttons 7", {}, "m", 7, 0, 1, 102, "Incorrect buttons parameter selected."},
        {"buttons -1", {}, "m", -1, 0, 1, 102, "Incorrect buttons parameter selected."},
        {"buttons before icon", {}, "m", 7, 4, 0, 102, "Incorrect buttons parameter selected."},
        {"icon 4", {}, "m", 0, 4, 1, 103, "Incorrect icon parameter selected."},
        {"icon -1", {}, "m", 0, -1, 1, 103, "Incorrect icon parameter selected."},
        {"icon before default", {}, "m", 4, 4, 1, 103, "Incorrect icon parameter selected."},
        {"set 4 default 1",
         {},
         "m",
         4,
         0,
         1,
         104,
         "Incorrect default response parameter selected."},
        {"set 0 default 2",
         {},
         "m",
         0,
         0,
         2,
         104,
         "Incorrect default response parameter selected."},
        {"default 0", {}, "m", 3, 0, 0, 104, "Incorrect default response parameter selected."},
    };
    for (const RefusedCall &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmMessage> box = new frmMessage;
        log.Watch(*box);
        try {
            box->Display(c.sMessage, c.nButtons, c.nIcon, c.sTitle, false, 0, c.nDefault);
            ADD_FAILURE() << "accepted";
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), c.lNumber);
            EXPECT_EQ(error.description(), QString::fromLatin1(c.sDescription));
            EXPECT_EQ(error.source(), QStringLiteral("TESSARYN|frmMessage::Display"));
        }
        // A refused box must not stay loaded, and no form named frmMessage may remain among the
        // loaded forms.
        EXPECT_TRUE(!box || !box->IsLoaded());
        EXPECT_EQ(LoadedForm<frmMessage>(QStringLiteral("frmMessage")), nullptr);
        // Once the queue is drained, the refused box has deleted itself, which the QPointer sees
        // as null.
        DrainEvents();
        EXPECT_TRUE(box.isNull()) << "a refused box is done with";
    }
    // No refusal raises ButtonPressed.
    EXPECT_TRUE(log.answers.isEmpty());
}

TEST_F(MessageBoxTest, TheTallestMessageThatFitsIsShownAndOneLineMoreIsRefused)
{
    // Find a font size at which some number of lines is exactly as tall as the box allows.
    std::optional<std::pair<double, int>> exact;
    {
        QPointer<frmMessage> probe = new frmMessage;
        probe->Load();
        // Scans font sizes from 10 to 24 in steps of 0.25 and, at each size, 1 to 40 lines. It
        // stops at the first pair whose label is exactly 5400 twips tall, the boundary under test.
        for (double size = 10; size <= 24 && !exact; size += 0.25) {
            // The label's font drives the measured height, so it is set before the caption so that
            // Height reflects both.
            probe->lblTitle.Font().setSize(size);
            for (int lines = 1; lines <= 40 && !exact; ++lines) {
                probe->lblTitle.setCaption(Lines(lines));
                if (probe->lblTitle.Height() == 5400)
                    exact = std::make_pair(size, lines);
            }
        }
        probe->Unload();
    }
    // Without an exact hit there is no boundary to test, so the test stops instead of checking a
    // near miss.
    ASSERT_TRUE(exact) << "no font size gives a message exactly 5400 twips tall";

    QPointer<frmMessage> fits = new frmMessage;
    // The font is set before Display so that Display measures the same height the probe found.
    fits->lblTitle.Font().setSize(exact->first);
    // A label of exactly 5400 twips is accepted: the limit is inclusive.
    EXPECT_NO_THROW(fits->Display(Lines(exact->second), 0, 0));
    EXPECT_EQ(fits->lblTitle.Height(), 5400);
    EXPECT_TRUE(fits->Visible());

    QPointer<frmMessage> tooTall = new frmMessage;
    tooTall->lblTitle.Font().setSize(exact->first);
    try {
        // One more line at the same font goes past 5400 and must raise 101.
        tooTall->Display(Lines(exact->second + 1), 0, 0);
        ADD_FAILURE() << "a message taller than 5400 twips was shown";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), 101);
    }
}

TEST_F(MessageBoxTest, GeometryFollowsTheMessageTheButtonsAndTheTitle)
{
    struct Case
    {
        const char *title;
        int lines;
        // Frame height added to the label and the button row: 720 without a title and 1005 with
        // one. The extra 285 is the box's own title bar.
        double frame;
        bool titleBar;
    };
    const Case cases[] = {
        {"", 1, 720, false},
        {"", 4, 720, false},
        {"Backup", 1, 1005, true},
        {"Backup", 6, 1005, true},
    };
    for (const ExpectedSet &set : ButtonSets()) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << "set " << set.nButtons << " title '" << c.title
                                            << "' lines " << c.lines);
            QPointer<frmMessage> box = new frmMessage;
            // The default is the set's first answer, which every set accepts.
            box->Display(Lines(c.lines), set.nButtons, 0, QString::fromLatin1(c.title), false, 0,
                         set.buttons.front().nAnswer);
            const double label = box->lblTitle.Height();
            EXPECT_GT(label, 0);
            // The label's position and width and the box width are fixed whatever the message;
            // only the heights vary.
            EXPECT_EQ(box->lblTitle.Left(), 1380);
            EXPECT_EQ(box->lblTitle.Width(), 6810);
            EXPECT_EQ(box->Width(), 9570);
            // The height is 975 (one button's height) plus the label plus the frame. For example,
            // the title "Backup" with a label of h twips gives 1980 + h.
            EXPECT_EQ(box->Height(), 975 + label + c.frame);
            EXPECT_EQ(box->Caption(), QString::fromLatin1(c.title));
            // The title bar is the box's own: no window manager adds buttons to it.
            EXPECT_TRUE(WindowOf(*box)->windowFlags() & Qt::FramelessWindowHint);
            const TitleBar *bar = WindowOf(*box)->findChild<TitleBar *>();
            // The box's title bar is shown only when there is a title.
            EXPECT_EQ(bar && bar->isVisible(), c.titleBar);
            for (qint16 index = 0; index < 3; ++index) {
                SSCommand &button = box->SScmdAction[index];
                // Only used buttons have a position to check; slots beyond the set are skipped.
                if (index < static_cast<qint16>(set.lefts.size())) {
                    EXPECT_EQ(button.Left(), set.lefts[static_cast<std::size_t>(index)]);
                    // The row sits 480 twips below the label height, so it moves down as the
                    // message grows.
                    EXPECT_EQ(button.Top(), label + 480);
                    EXPECT_EQ(button.Width(), 1935);
                    EXPECT_EQ(button.Height(), 975);
                }
            }
            box->Unload();
        }
    }
}

TEST_F(MessageBoxTest, EachButtonSetShowsItsCaptionsAndAnswersWithItsCodes)
{
    for (const ExpectedSet &set : ButtonSets()) {
        for (std::size_t pressed = 0; pressed < set.buttons.size(); ++pressed) {
            SCOPED_TRACE(testing::Message() << "set " << set.nButtons << " button " << pressed);
            log.answers.clear();
            log.stillLoaded.clear();
            // texts records the fixture's string lookups. It is cleared so that only this box's
            // lookups are compared.
            texts->asked.clear();
            // Starts at -1, so the check below sees the value Display returned rather than the
            // starting one.
            qint32 result = -1;
            QPointer<frmMessage> box =
                ShowBox(set.nButtons, 0, {}, set.buttons.front().nAnswer, 0, &result);
            EXPECT_EQ(result, 0) << "modeless returns at once";
            ASSERT_TRUE(box && box->Visible());

            QList<qint32> captions;
            // All three slots are checked, and unused ones must be hidden with Tag "0".
            for (qint16 index = 0; index < 3; ++index) {
                SSCommand &button = box->SScmdAction[index];
                const bool used = index < static_cast<qint16>(set.buttons.size());
                EXPECT_EQ(button.Visible(), used) << index;
                if (!used) {
                    EXPECT_EQ(button.Tag(), QStringLiteral("0"));
                    continue;
                }
                const ExpectedButton &expected = set.buttons[static_cast<std::size_t>(index)];
                EXPECT_EQ(button.Tag(), QString::number(expected.nAnswer));
                EXPECT_EQ(button.Caption(),
                          expected.lCaption == 0 ? QStringLiteral("OK") : Text(expected.lCaption));
                if (expected.lCaption != 0)
                    captions.append(expected.lCaption);
            }
            // The lookups must be exactly the set's non-zero captions, in button order. The fixed
            // OK of set 6 asks for none.
            EXPECT_EQ(texts->asked, captions) << "only the captions of the set are looked up";

            // Each button of each set is clicked in turn on a fresh box. The answer is raised
            // once, while the box is still loaded, and the box then unloads.
            ClickOn(box->SScmdAction[static_cast<qint16>(pressed)]);
            EXPECT_EQ(log.answers, QList<qint32>{set.buttons[pressed].nAnswer});
            EXPECT_EQ(log.stillLoaded, QList<bool>{true});
            EXPECT_TRUE(!box || !box->IsLoaded());
        }
    }
}

// Esc and the window manager's close (its close box, Alt+F4, a close request) are one answer:
// the box's Cancel, else its No, else the default it gives when it closes by itself. Either
// reaches the caller once, through ButtonPressed, and the box is gone.
TEST_F(MessageBoxTest, EscAndTheWindowManagersCloseAnswerCancelElseNoElseTheDefault)
{
    struct Case
    {
        qint32 nButtons;
        qint32 nDefault;
        qint32 nAnswer;
    };
    // The expected answer is Cancel, else No, else the default. YesNoCancel answers Cancel though
    // Yes is its default, and YesNo answers No whatever its default. AbortRetryIgnore has neither,
    // so it answers its default, Retry or Ignore.
    const Case cases[] = {
        {MsgButtons::OK, MsgAnswer::OK, MsgAnswer::OK},
        {MsgButtons::OKCancel, MsgAnswer::OK, MsgAnswer::Cancel},
        {MsgButtons::AbortRetryIgnore, MsgAnswer::Retry, MsgAnswer::Retry},
        {MsgButtons::AbortRetryIgnore, MsgAnswer::Ignore, MsgAnswer::Ignore},
        {MsgButtons::YesNoCancel, MsgAnswer::Yes, MsgAnswer::Cancel},
        {MsgButtons::YesNo, MsgAnswer::Yes, MsgAnswer::No},
        {MsgButtons::YesNo, MsgAnswer::No, MsgAnswer::No},
        {MsgButtons::RetryCancel, MsgAnswer::Retry, MsgAnswer::Cancel},
        {MsgButtons::FixedOK, MsgAnswer::OK, MsgAnswer::OK},
    };
    for (const Case &c : cases) {
        for (const bool bEscape : {true, false}) {
            SCOPED_TRACE(testing::Message() << "set " << c.nButtons << " default " << c.nDefault
                                            << (bEscape ? " Esc" : " closed"));
            log.answers.clear();
            QPointer<frmMessage> box = ShowBox(c.nButtons, 1, {}, c.nDefault);
            // The box must be the active window for Esc to reach it and for the focus check to
            // mean anything.
            WindowOf(*box)->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(WindowOf(*box)));
            // The focus starts on the first button whatever the default is.
            EXPECT_TRUE(HasFocus(box->SScmdAction[0])) << "the first button holds the focus";
            if (bEscape)
                PressKey(box->SScmdAction[0], Qt::Key_Escape);
            else
                EXPECT_FALSE(WindowOf(*box)->close()) << "the box answers, Qt closes nothing";
            // The answer may come through queued events, so the queue is drained before the check.
            DrainEvents();
            EXPECT_EQ(log.answers, QList<qint32>{c.nAnswer});
            EXPECT_TRUE(!box || !box->IsLoaded());
        }
    }
    // Retry/Cancel marks its Cancel button the other way: as the Enter button.
    QPointer<frmMessage> box = ShowBox(5, 0, {}, MsgAnswer::Retry);
    EXPECT_TRUE(box->SScmdAction[1].Default());
    EXPECT_FALSE(box->SScmdAction[1].Cancel());
}

TEST_F(MessageBoxTest, AModalQuestionClosedFromOutsideReturnsItsNo)
{
    // Closing the window from outside during a modal YesNo ends Display with No, the fallback for
    // a set without Cancel.
    const qint32 answer = DisplayModal(MsgButtons::YesNo, MsgAnswer::Yes, 0,
                                       [](frmMessage &box) { WindowOf(box)->close(); });
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_TRUE(log.answers.isEmpty()) << "modal use raises no event for an answer";
}

TEST_F(MessageBoxTest, EveryDefaultThatIsAButtonOfTheSetIsAcceptedAndNoOther)
{
    for (const ExpectedSet &set : ButtonSets()) {
        // The range -1 to 8 covers every answer code from 1 to 7 and one value past each end.
        for (qint32 nDefault = -1; nDefault <= 8; ++nDefault) {
            const bool ofTheSet =
                std::any_of(set.buttons.begin(), set.buttons.end(),
                            [nDefault](const ExpectedButton &b) { return b.nAnswer == nDefault; });
            SCOPED_TRACE(testing::Message() << "set " << set.nButtons << " default " << nDefault);
            QPointer<frmMessage> box = new frmMessage;
            try {
                // Icon 2 is valid, so only the default can make this call fail.
                box->Display(QStringLiteral("m"), set.nButtons, 2, {}, false, 0, nDefault);
                EXPECT_TRUE(ofTheSet);
                // Accepted boxes are unloaded so they don't pile up across iterations.
                box->Unload();
            } catch (const ComError &error) {
                EXPECT_FALSE(ofTheSet);
                EXPECT_EQ(error.number(), 104);
            }
        }
    }
}

TEST_F(MessageBoxTest, ModalDisplayReturnsThePressedAnswerAndRaisesNoEvent)
{
    struct Case
    {
        qint32 nButtons;
        qint32 nDefault;
        qint16 pressed;
        qint32 expected;
    };
    // Each case presses a button other than the default, so the return value can only come from
    // the press.
    const Case cases[] = {
        {4, MsgAnswer::No, 0, MsgAnswer::Yes},
        {4, MsgAnswer::Yes, 1, MsgAnswer::No},
        {3, MsgAnswer::Yes, 2, MsgAnswer::Cancel},
        {1, MsgAnswer::Cancel, 0, MsgAnswer::OK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.expected);
        log.answers.clear();
        // A 5000 ms timer is running, but the press comes first, as soon as the modal loop starts.
        const qint32 answer = DisplayModal(c.nButtons, c.nDefault, 5000, [&c](frmMessage &box) {
            EXPECT_TRUE(box.Visible());
            ClickOn(box.SScmdAction[c.pressed]);
        });
        EXPECT_EQ(answer, c.expected);
        EXPECT_TRUE(log.answers.isEmpty());
        // After a modal Display returns, the box is no longer among the loaded forms.
        EXPECT_EQ(LoadedForm<frmMessage>(QStringLiteral("frmMessage")), nullptr);
    }
}

TEST_F(MessageBoxTest, TheTimeOutAnswersWithTheDefaultInBothUses)
{
    // Modal: Display returns the default and ButtonPressed carries it too.
    const qint32 answer = DisplayModal(4, MsgAnswer::No, 5000, [](frmMessage &box) {
        EXPECT_TRUE(box.tmrMessage.Enabled());
        EXPECT_EQ(box.tmrMessage.Interval(), 5000);
        // Raises Elapsed by hand instead of waiting the 5000 ms.
        emit box.tmrMessage.Elapsed();
    });
    // Unlike a modal press or close, the timeout also raises ButtonPressed, while the box is still
    // loaded.
    EXPECT_EQ(answer, MsgAnswer::No);
    EXPECT_EQ(log.answers, QList<qint32>{MsgAnswer::No});
    EXPECT_EQ(log.stillLoaded, QList<bool>{true});

    // Modeless: the same event, and the box is gone; it answers only once.
    log.answers.clear();
    log.stillLoaded.clear();
    // OK/Cancel with icon 3, the title "Error", Cancel as default and a 2000 ms timeout.
    QPointer<frmMessage> box = ShowBox(1, 3, QStringLiteral("Error"), MsgAnswer::Cancel, 2000);
    EXPECT_TRUE(box->tmrMessage.isRunning());
    emit box->tmrMessage.Elapsed();
    EXPECT_EQ(log.answers, QList<qint32>{MsgAnswer::Cancel});
    EXPECT_EQ(log.stillLoaded, QList<bool>{true});
    // Right after the answer the box still exists but is unloaded with its timer stopped; it is
    // deleted once the queue drains.
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->IsLoaded());
    EXPECT_FALSE(box->tmrMessage.isRunning());
    DrainEvents();
    EXPECT_TRUE(box.isNull());
}

TEST_F(MessageBoxTest, NoTimeOutOfZeroOrLessAndNoSecondAnswerAfterAPress)
{
    // A timeout of 0 or below leaves the timer disabled, with interval 0, and never running.
    for (qint32 lTimer : {0, -5}) {
        QPointer<frmMessage> box = ShowBox(0, 0, {}, 1, lTimer);
        EXPECT_FALSE(box->tmrMessage.Enabled()) << lTimer;
        EXPECT_EQ(box->tmrMessage.Interval(), 0) << lTimer;
        EXPECT_FALSE(box->tmrMessage.isRunning()) << lTimer;
        box->Unload();
    }
    QPointer<frmMessage> box = ShowBox(4, 1, {}, MsgAnswer::No, 5000);
    ASSERT_TRUE(box->tmrMessage.isRunning());
    // Setting the first button's value presses Yes, which stops the timer at once.
    box->SScmdAction[0].setValue(true);
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->tmrMessage.isRunning()) << "an answered box never times out";
    DrainEvents();
    // Only the press is answered, and the stopped timer adds no second answer.
    EXPECT_EQ(log.answers, QList<qint32>{MsgAnswer::Yes});
}

TEST_F(MessageBoxTest, EachIconShowsItsOwnPictureOfTheList)
{
    QList<QImage> shownIcons;
    for (qint32 nIcon = 0; nIcon <= 3; ++nIcon) {
        QPointer<frmMessage> box = ShowBox(0, nIcon);
        const QImage shown = box->imgIcon.Picture().pixmap().toImage();
        // The list is 1-based: icon n shows list picture n + 1.
        const QImage expected =
            box->imgLstTitle.Picture(static_cast<qint16>(nIcon + 1)).pixmap().toImage();
        EXPECT_FALSE(shown.isNull()) << nIcon;
        EXPECT_EQ(shown, expected) << nIcon;
        // Each icon must differ from all earlier ones, so no two icon values share a picture.
        EXPECT_FALSE(shownIcons.contains(shown)) << nIcon;
        shownIcons.append(shown);
        EXPECT_EQ(box->imgIcon.Width(), 960);
        EXPECT_EQ(box->imgIcon.Height(), 960);
        box->Unload();
    }
}

} // namespace
