/*
 * Checks how the list screen and the alarm screen stack as records arrive, as the alarm is hidden,
 * as the list takes focus and as either Help is pressed. SetUp names both windows and has one
 * RaiseRecorder watch them, so each test reads a sequence of raises. forget() between steps limits
 * that sequence to what a single action caused.
 */
#include "ErrorScreensFixture.h"
#include "components/ComError.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"

#include <QEvent>
#include <QWidget>

namespace {

// Notes each time a watched window is brought to the front of the window order. The offscreen
// platform cannot stack windows, so the order of these raises is what a test can see.
class RaiseRecorder : public QObject
{
public:
    void watch(const Form &form) { WindowOf(form)->installEventFilter(this); }
    QStringList raises() const { return m_raises; }
    QString last() const { return m_raises.isEmpty() ? QString() : m_raises.last(); }
    void forget() { m_raises.clear(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ZOrderChange)
            m_raises.append(watched->objectName());
        // Returning false lets the z-order change go on as usual; the recorder only looks.
        return false;
    }

private:
    QStringList m_raises;
};

class ErrorScreenStackingTest : public ErrorScreensFixture
{
protected:
    void SetUp() override
    {
        ErrorScreensFixture::SetUp();
        // The names make the recorded raises readable, since the filter records each window's
        // objectName.
        WindowOf(level1())->setObjectName(QStringLiteral("list"));
        WindowOf(level2())->setObjectName(QStringLiteral("alarm"));
        m_recorder.watch(level1());
        m_recorder.watch(level2());
    }

    void publishBoth()
    {
        ASSERT_TRUE(Publish(Level2Event, Record(AppErrorNumber(2), 12)));
        ASSERT_TRUE(Publish(Level1Event, Record(AppErrorNumber(1), 1)));
    }

    RaiseRecorder m_recorder;
};

TEST_F(ErrorScreenStackingTest, BothScreensStayAboveOtherWindowsAndTheAlarmAboveTheList)
{
    ASSERT_TRUE(Publish(Level1Event, Record(AppErrorNumber(1), 1)));
    EXPECT_TRUE(level1().AlwaysOnTop());
    EXPECT_EQ(m_recorder.last(), QStringLiteral("list"));

    ASSERT_TRUE(Publish(Level2Event, Record(AppErrorNumber(2), 12)));
    EXPECT_TRUE(level2().AlwaysOnTop());
    EXPECT_EQ(m_recorder.last(), QStringLiteral("alarm"));

    // A new list record raises the list, then puts the alarm back above it.
    m_recorder.forget();
    // The raises caused by this record must end with the alarm, so it is left above the list.
    ASSERT_TRUE(Publish(Level1Event, Record(AppErrorNumber(3), 2)));
    EXPECT_TRUE(m_recorder.raises().contains(QStringLiteral("list")));
    EXPECT_EQ(m_recorder.last(), QStringLiteral("alarm"));
}

TEST_F(ErrorScreenStackingTest, ANewListRecordLeavesAHiddenAlarmHidden)
{
    ASSERT_TRUE(Publish(Level2Event, Record(AppErrorNumber(2), 12)));
    // cmdButton[4] is Close, which hides the alarm before the list record arrives.
    level2().cmdButton[4].setValue(true);
    m_recorder.forget();
    ASSERT_TRUE(Publish(Level1Event, Record(AppErrorNumber(1), 1)));
    EXPECT_FALSE(level2().Visible());
    EXPECT_FALSE(m_recorder.raises().contains(QStringLiteral("alarm")));
}

TEST_F(ErrorScreenStackingTest, ActivatingTheListWhileTheAlarmIsUpHandsTheFocusToTheAlarm)
{
    publishBoth();
    WindowOf(level1())->activateWindow();
    // SetFocus on the list while the alarm is up is expected to pass activation to the alarm, and
    // the wait lets that activation settle.
    level1().SetFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(WindowOf(level2())));
    EXPECT_EQ(m_recorder.last(), QStringLiteral("alarm"));
}

TEST_F(ErrorScreenStackingTest, HelpOfEitherScreenKeepsTheAlarmInFront)
{
    publishBoth();
    m_recorder.forget();
    level1().SScmdHelp.setValue(true);
    // Both lists must be exactly the list then the alarm, in that order, so the alarm ends in
    // front whichever screen's Help was pressed.
    EXPECT_EQ(m_recorder.raises(), QStringList({"list", "alarm"}));

    m_recorder.forget();
    level2().SScmdHelp.setValue(true);
    EXPECT_EQ(m_recorder.raises(), QStringList({"list", "alarm"}));
}

} // namespace
