#include "platform/controls/AfterFirstWindow.h"

#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A window that says whether it has drawn itself.
class DrawnWindow : public QWidget
{
public:
    bool drawn = false;

protected:
    void paintEvent(QPaintEvent *) override { drawn = true; }
};

std::future<void> Finished()
{
    std::promise<void> done;
    done.set_value();
    return done.get_future();
}

// The work waits for the first window and starts once that has drawn itself, and only once: the
// windows that follow start nothing more.
TEST(AfterFirstWindowTest, StartsOnceWhenTheFirstWindowHasDrawnItself)
{
    DrawnWindow first;
    int starts = 0;
    bool drawnAtStart = false;
    AfterFirstWindow([&] {
        ++starts;
        drawnAtStart = first.drawn;
        return Finished();
    });
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(starts, 0) << "no window yet";

    first.resize(200, 100);
    first.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts > 0; }, 20000));
    EXPECT_TRUE(drawnAtStart);

    DrawnWindow second;
    second.resize(200, 100);
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second, 20000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.drawn; }, 20000));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(starts, 1);
}

} // namespace
