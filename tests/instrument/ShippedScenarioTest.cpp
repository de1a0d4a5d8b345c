/*
 * Checks that the shipped simulator scenario reads without problems and that replaying its loop
 * section leaves every tube where the loop found it. The fixture loads the script once per test.
 * FeedEntries passes entries one at a time to SystemFixture::Feed, so events are processed after
 * each message. Positions flattens the three tube areas into one list of strings, so the state at
 * two moments can be compared directly.
 */
#include "SystemFixture.h"
#include "platform/instrument/SimulatorScript.h"

#include <gtest/gtest.h>

namespace {

const QString ResourceDir = QStringLiteral(TESSARYN_RESOURCE_DIR);

// Where every tube stands, as the home screen would draw it.
QStringList Positions(const InstrumentSystem &system)
{
    QStringList positions;
    // The areas are listed in a fixed order, so a tube that moves between areas changes the list
    // even when its text stays the same.
    for (const ItemCollection<TubeItem> &area :
         {system.LoadChainTubes(), system.MainCarouselTubes(), system.LuminometerTubes()}) {
        // Items are numbered from 1 to Count(), not from 0.
        for (qint32 i = 1; i <= area.Count(); ++i)
            positions.append(QStringLiteral("%1/%2/%3")
                                 .arg(area.Item(i).SampleCup)
                                 .arg(area.Item(i).TestName)
                                 .arg(area.Item(i).TestColor));
    }
    return positions;
}

class ShippedScenarioTest : public SystemFixture
{
protected:
    void FeedEntries(qsizetype from, qsizetype to)
    {
        // The bound `to` is exclusive. Each message is fed on its own so that events are handled
        // between messages.
        for (qsizetype i = from; i < to; ++i)
            Feed({m_script.Entries()[i].message});
    }

    SimulatorScript m_script =
        SimulatorScript::Load(ResourceDir + QStringLiteral("/simulator/default-scenario.msg"));
};

TEST_F(ShippedScenarioTest, ReadsWithoutProblemsAndLoops)
{
    for (const SimulatorScript::Problem &problem : m_script.Problems())
        ADD_FAILURE() << "line " << problem.lineNumber << ": " << problem.reason.toStdString();
    // LoopStart is -1 without a mark and 0 when the mark opens the file, so a value above 0
    // requires set-up entries before the loop.
    ASSERT_GT(m_script.LoopStart(), 0);
}

TEST_F(ShippedScenarioTest, EveryMessageFitsTheModelAndTheLoopRepeatsWithoutAJump)
{
    HandOverResultChannel();
    const qsizetype loopStart = m_script.LoopStart();
    const qsizetype end = m_script.Entries().size();
    ASSERT_GT(loopStart, 0);

    FeedEntries(0, loopStart);
    const QStringList atLoopStart = Positions(*m_system);
    EXPECT_EQ(m_system->ReagentWedges().Item(1).TestName, "TSH");
    EXPECT_GT(m_system->CycleTime(), 0);

    // Only the events of the loop passes count in the check at the end.
    m_resultChannel->ClearPublished();
    FeedEntries(loopStart, end);
    EXPECT_EQ(Positions(*m_system), atLoopStart);
    // A second pass shows that the loop lands on the same positions each time round, not just
    // once.
    FeedEntries(loopStart, end);
    EXPECT_EQ(Positions(*m_system), atLoopStart);

    for (const QString &addition : ReportedAdditions())
        ADD_FAILURE() << addition.toStdString();
    const QList<qint32> events = m_resultChannel->PublishedIDs();
    for (const qint32 id : {ResultDataEvent::NewResult, ResultDataEvent::SampleStatusChanged,
                            ResultDataEvent::Temperatures, ResultDataEvent::LoadChain,
                            ResultDataEvent::MainCarousel, ResultDataEvent::Luminometer})
        EXPECT_TRUE(events.contains(id)) << "no event " << id << " in a period";
}

} // namespace
