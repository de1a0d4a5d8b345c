/*
 * Checks that the progress form clamps its bar and that ProgressMonitorSub turns a published
 * percentage into the bar value and the flood panel's text. Every test reaches the same default
 * form instance, so TearDown unloads it to keep state from leaking into the next test.
 */
#include "core/ProgressMonitorSub.h"
#include "core/frmProgress.h"
#include "platform/controls/DefaultInstance.h"
#include "support/AppFixture.h"

namespace {

class ProgressTest : public AppFixture
{
protected:
    void TearDown() override
    {
        DefaultInstance<frmProgress>().Unload();
        AppFixture::TearDown();
    }

    frmProgress &progress() { return DefaultInstance<frmProgress>(); }
};

TEST_F(ProgressTest, BarValueStaysWithin0To100)
{
    // Values are clamped to 0..100, so 150 shows 100 and -5 shows 0. The flood panel always
    // matches the bar.
    const std::pair<qint16, qint16> cases[] = {{150, 100}, {-5, 0}, {0, 0}, {37, 37}, {100, 100}};
    for (const auto &[value, shown] : cases) {
        progress().setBarValue(value);
        EXPECT_EQ(progress().BarValue(), shown) << value;
        EXPECT_EQ(progress().pnlProgress.FloodPercent(), shown) << value;
    }
}

TEST_F(ProgressTest, PercentEventsMoveTheBarRoundingHalvesToEven)
{
    // 37.5 rounds up to 38 but 36.5 rounds down to 36, both to the even neighbour. 250 clamps to
    // 100, and the string "42" converts to a number.
    const std::pair<QVariant, qint16> cases[] = {
        {37.5, 38}, {36.5, 36}, {12.4, 12}, {QVariant(250), 100}, {QStringLiteral("42"), 42},
    };
    ProgressMonitorSub monitor;
    for (const auto &[percent, shown] : cases) {
        // The percentage display is turned off before each event, so the check below shows that
        // the event itself turns it back on.
        progress().setShowValue(false);
        EXPECT_TRUE(monitor.OnPublisherEvent(5, percent));
        EXPECT_EQ(progress().BarValue(), shown) << percent.toString().toStdString();
        EXPECT_TRUE(progress().pnlProgress.FloodShowPct());
        EXPECT_EQ(progress().pnlProgress.DisplayedText(), QString::number(shown) + '%');
    }
}

TEST_F(ProgressTest, EventWithoutANumberFailsAndLeavesTheBar)
{
    ProgressMonitorSub monitor;
    progress().setBarValue(40);

    // A non-numeric string and an empty variant both return false and leave the bar at 40.
    EXPECT_FALSE(monitor.OnPublisherEvent(5, QStringLiteral("forty")));
    EXPECT_FALSE(monitor.OnPublisherEvent(5, QVariant()));
    EXPECT_EQ(progress().BarValue(), 40);
}

} // namespace
