/*
 * Each test here drives a WorklistRun cycle by cycle over a FakeRunPlan and a set of loaded
 * reagents, then checks what came out. RunToEnd gathers every line each Cycle returns until the
 * run reports Idle. FinishedOf turns the FINISHED lines back into FinishedSample values, in the
 * order the samples finished. IndexOf finds exact message lines, so the tests can compare where
 * they fall in the list. All cycles share the fixed clock Now, and several tests change the same
 * plan object between cycles. Message ordering is checked against literal text, so changing a
 * message's wording breaks these tests.
 */
#include "platform/instrument/WorklistRun.h"
#include "FakeRunComponents.h"
#include "platform/instrument/InstrumentModel.h"
#include "platform/instrument/RunMessage.h"

#include <gtest/gtest.h>

namespace {

using namespace PlannedEntries;

// Every Cycle here gets this one instant. That makes run numbers repeatable: the control test
// derives its expected run number from the seconds between 2020 and this moment, roughly 219
// million, well inside qint32.
const QDateTime Now(QDate(2026, 12, 14), QTime(10, 0));

// Every cycle's messages until the instrument is empty again.
QStringList RunToEnd(WorklistRun &run)
{
    QStringList lines;
    // The cap of 10000 cycles stops a run that never goes idle from hanging the test. Such a run
    // returns whatever it sent, and the test's Idle check or counts then fail.
    for (int cycle = 0; cycle < 10000; ++cycle) {
        // Lines are appended in the order the cycles produced them, so later index comparisons
        // reflect the order in which messages were sent.
        lines += run.Cycle(Now);
        if (run.Idle())
            break;
    }
    return lines;
}

QList<FinishedSample> FinishedOf(const QStringList &lines)
{
    QList<FinishedSample> samples;
    for (const QString &line : lines) {
        // Only FINISHED lines are parsed and every other keyword is skipped. The returned list
        // therefore follows the order in which samples finished, and the tests rely on that.
        if (line.startsWith("FINISHED "))
            samples.append(RunMessage::ReadFinished(InstrumentMessage::Parse(line)));
    }
    return samples;
}

qsizetype IndexOf(const QStringList &lines, const QString &line)
{
    const qsizetype index = lines.indexOf(line);
    // A missing line adds a failure but the test goes on. The returned -1 then sorts before every
    // index that was found.
    EXPECT_GE(index, 0) << "missing: " << line.toStdString();
    return index;
}

TEST(WorklistRunTest, EntriesRunInThePlansOrderAndTheirTubesPassEveryArea)
{
    auto plan = std::make_shared<FakeRunPlan>();
    plan->entries = {Patient(11, 1, {"TSH", "FT4"}), Control(12, 2, "TSH"), Adjustor(13, 3, "TSH")};
    ReagentUse reagents = LoadedReagents({"TSH", "FT4"});
    WorklistRun run(plan, reagents);
    const QStringList lines = RunToEnd(run);
    ASSERT_TRUE(run.Idle());

    // What the instrument sends is what the model applies, without a refusal.
    InstrumentModel model;
    // TESTSTATUS and FINISHED lines are kept away from the model and are read through FinishedOf
    // instead. Every other line must apply without throwing.
    for (const QString &line : lines) {
        const InstrumentMessage message = InstrumentMessage::Parse(line);
        if (message.Keyword() != "TESTSTATUS" && message.Keyword() != "FINISHED") {
            EXPECT_NO_THROW(model.Apply(message)) << line.toStdString();
        }
    }
    // After the run, all 60 main carousel positions must show TestColor 0, meaning no tube was
    // left behind.
    for (qint32 position = 1; position <= 60; ++position)
        EXPECT_EQ(model.Tubes(TubeArea::MainCarousel).Item(position).TestColor, 0);

    const QList<FinishedSample> finished = FinishedOf(lines);
    ASSERT_EQ(finished.size(), 3);
    EXPECT_EQ(finished[0].WorklistID, 11);
    EXPECT_EQ(finished[1].WorklistID, 12);
    EXPECT_EQ(finished[2].WorklistID, 13);
    // FirstSampleID must be 5001 for this test to pass, as the SAMPLE lines below show. The next
    // sample takes 5002.
    EXPECT_EQ(finished[0].SampleID, WorklistRun::FirstSampleID);
    EXPECT_EQ(finished[0].Accession, "A11");
    EXPECT_EQ(finished[0].Results.size(), 2);
    EXPECT_EQ(finished[1].ControlLevel, 2);
    EXPECT_EQ(finished[2].AdjustorsID, 9);
    EXPECT_EQ(finished[2].Results.value(0).Replicates.size(), 3);

    // This traces entry 11's FT4 tube, which is T2 because FT4 is its second test. The sample is
    // announced, the tube goes onto load chain position 1, the test is reported sampled, and the
    // tube then moves to the carousel and the luminometer before the sample finishes.
    const qsizetype started = IndexOf(lines, "SAMPLE 5001 CUP=1 STATUS=10 ACC=A11 "
                                             "LAST=\"van Dyke\" FIRST=Ann");
    const qsizetype chain = IndexOf(lines, "PLACE LOADCHAIN 1 W5001T2");
    const qsizetype sampled = IndexOf(lines, "TESTSTATUS 11 TEST=FT4 KIT=81 STATUS=2");
    const qsizetype carousel = IndexOf(lines, "PLACE CAROUSEL 1 W5001T2");
    const qsizetype luminometer = IndexOf(lines, "PLACE LUM 1 W5001T2");
    const qsizetype end = lines.indexOf(RunMessage::WriteFinished(finished[0]));
    EXPECT_LT(started, chain);
    EXPECT_LT(chain, sampled);
    EXPECT_LT(sampled, carousel);
    EXPECT_LT(carousel, luminometer);
    EXPECT_LT(luminometer, end);
    const qsizetype nextSample = IndexOf(lines, "SAMPLE 5002 CUP=2 STATUS=10");
    // The next sample is announced only after the first sample's tube has reached the load chain.
    EXPECT_LT(chain, nextSample) << "a sample's tubes are loaded before the next sample's";
}

TEST(WorklistRunTest, TheControlsOfOnePassShareARunAndTheNextPassHasAnother)
{
    auto plan = std::make_shared<FakeRunPlan>();
    plan->entries = {Control(11, 1, "TSH"), Patient(12, 2, {"TSH"}), Control(13, 3, "TSH")};
    ReagentUse reagents = LoadedReagents({"TSH"});
    WorklistRun run(plan, reagents);
    const QList<FinishedSample> first = FinishedOf(RunToEnd(run));
    ASSERT_EQ(first.size(), 3);
    // Numbered by the second the pass began, counted from 2020.
    const qint32 number = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC).secsTo(Now);
    EXPECT_EQ(first[0].RunNumber, number);
    EXPECT_EQ(first[2].RunNumber, number);
    // The control entries 11 and 13 share one run number, while the patient between them carries
    // 0.
    EXPECT_EQ(first[1].RunNumber, 0) << "a patient belongs to no run";

    // The same run and the same plan are reused. The plan still lists entries 11 to 13, yet only
    // the new control finishes, so entries that already ran are not run again.
    plan->entries.append(Control(14, 4, "TSH"));
    const QList<FinishedSample> next = FinishedOf(RunToEnd(run));
    ASSERT_EQ(next.size(), 1);
    // Both passes begin at the same instant Now, so the second pass is numbered one higher instead
    // of repeating the first pass's number.
    EXPECT_EQ(next[0].RunNumber, number + 1) << "a second pass in the same second";
}

TEST(WorklistRunTest, TheSameSeedGivesTheSameValues)
{
    auto plan = std::make_shared<FakeRunPlan>();
    for (qint32 entry = 1; entry <= 8; ++entry)
        plan->entries.append(Patient(entry, static_cast<qint16>(entry), {"TSH", "FT4"}));
    ReagentUse reagents = LoadedReagents({"TSH", "FT4"});
    // The third argument is the seed. Runs with equal seeds must send identical lines, and a
    // different seed must change at least one line across eight samples with two tests each.
    WorklistRun first(plan, reagents, 7);
    WorklistRun again(plan, reagents, 7);
    WorklistRun other(plan, reagents, 8);
    const QStringList lines = RunToEnd(first);
    EXPECT_EQ(FinishedOf(lines).size(), 8);
    // Whole line lists are compared, so every message must match, not just the values.
    EXPECT_EQ(RunToEnd(again), lines);
    EXPECT_NE(RunToEnd(other), lines);
}

TEST(WorklistRunTest, AnEntryIsRunOnceThoughThePlanGivesItAgain)
{
    auto plan = std::make_shared<FakeRunPlan>(); // no store: nothing ever counts as started
    plan->entries = {Patient(11, 1, {"TSH"}), Patient(12, 2, {"TSH"})};
    ReagentUse reagents = LoadedReagents({"TSH", "FT4"});
    WorklistRun run(plan, reagents);
    const QList<FinishedSample> finished = FinishedOf(RunToEnd(run));
    ASSERT_EQ(finished.size(), 2);
    EXPECT_EQ(finished[0].WorklistID, 11);
    EXPECT_EQ(finished[1].WorklistID, 12);
    // Being asked for more than once shows that the plan returned entries 11 and 12 again and
    // again. Each still finished once, so the run itself remembers which entries it has started.
    EXPECT_GT(plan->askedFor.size(), 1);
}

// The entries are listed well before their cups are loaded; each is read again as its cup is
// loaded, so what the operator changed or deleted meanwhile is what runs.
TEST(WorklistRunTest, AnEntryRunsAsTheWorklistHoldsItWhenItsCupIsLoaded)
{
    auto plan = std::make_shared<FakeRunPlan>();
    plan->entries = {Patient(11, 1, {"TSH", "FT4"}), Patient(12, 2, {"TSH"}),
                     Patient(13, 3, {"TSH"})};
    ReagentUse reagents = LoadedReagents({"TSH", "FT4"});
    WorklistRun run(plan, reagents);
    // After one cycle, sample 5001 for entry 11 has already been announced. The changes below
    // affect only entries whose cups are not yet loaded.
    const QStringList firstCycle = run.Cycle(Now);
    ASSERT_TRUE(firstCycle.contains("SAMPLE 5001 CUP=1 STATUS=10 ACC=A11 LAST=\"van Dyke\" "
                                    "FIRST=Ann"));

    // Once entry 12 is removed, index 1 holds entry 13, which the next lines move to cup 60,
    // rename and give a second test.
    plan->entries.removeAt(1);
    plan->entries[1].Cup = 60;
    plan->entries[1].LastName = QStringLiteral("van Dijk");
    plan->entries[1].Tests.append(
        PlannedEntries::Test(QStringLiteral("FT4"), PlannedEntries::FirstKitLot + 1));
    const QStringList lines = firstCycle + RunToEnd(run);

    const QList<FinishedSample> finished = FinishedOf(lines);
    ASSERT_EQ(finished.size(), 2);
    EXPECT_EQ(finished[1].WorklistID, 13);
    EXPECT_EQ(finished[1].Cup, 60);
    EXPECT_EQ(finished[1].LastName, "van Dijk");
    EXPECT_EQ(finished[1].Results.size(), 2);
    // Entry 13 becomes sample 5002, which shows that the deleted entry 12 never took a sample
    // number.
    IndexOf(lines, "SAMPLE 5002 CUP=60 STATUS=10 ACC=A13 LAST=\"van Dijk\" FIRST=Ann");
    for (const QString &line : lines)
        EXPECT_FALSE(line.contains("ACC=A12") || line.startsWith("TESTSTATUS 12 "))
            << "the deleted entry ran: " << line.toStdString();
}

TEST(WorklistRunTest, APlanThatFailsLeavesTheInstrumentAsItWas)
{
    auto plan = std::make_shared<FakeRunPlan>();
    plan->entries = {Patient(11, 1, {"TSH"})};
    plan->failure = ComError(AppErrorNumber(1), "RunPlan", "locked");
    ReagentUse reagents = LoadedReagents({"TSH", "FT4"});
    WorklistRun run(plan, reagents);
    // The plan's failure reaches the caller as a ComError, and the run stays idle with nothing
    // started.
    EXPECT_THROW(run.Cycle(Now), ComError);
    EXPECT_TRUE(run.Idle());
    plan->failure.reset();
    // The same run object, asked again after the failure is cleared, runs the one entry to its
    // end.
    EXPECT_EQ(FinishedOf(RunToEnd(run)).size(), 1);
}

TEST(WorklistRunTest, ATestNoReagentCanGiveEndsAtOnceWithoutATubeAndTheOthersRun)
{
    auto plan = std::make_shared<FakeRunPlan>();
    plan->entries = {Patient(11, 1, {"FT4", "TSH", "FT3"}), Patient(12, 2, {"FT4"}),
                     Patient(13, 3, {"TSH"})};
    // Only TSH is loaded. FT4 and FT3 therefore end as NoReagent, and each sample keeps whichever
    // of its tests can run.
    ReagentUse reagents = LoadedReagents({"TSH"});
    WorklistRun run(plan, reagents);
    const QStringList lines = RunToEnd(run);

    const QList<FinishedSample> finished = FinishedOf(lines);
    ASSERT_EQ(finished.size(), 3);
    // The sample without a test to run ends as soon as it is loaded, before the one whose
    // tube is under way.
    EXPECT_EQ(finished[0].WorklistID, 12);
    EXPECT_EQ(finished[1].WorklistID, 11);
    EXPECT_EQ(finished[2].WorklistID, 13);
    // first names sample 5001, which is entry 11. It finishes second because its TSH tube must
    // still pass through every area.
    const FinishedSample &first = finished[1];
    ASSERT_EQ(first.Results.size(), 3);
    EXPECT_EQ(first.Results[0].Status, RunStatus::NoReagent);
    EXPECT_EQ(first.Results[0].ExtraText, "FT4 not loaded");
    EXPECT_EQ(first.Results[0].KitLot, 0) << "no pack measured it: it names no kit lot";
    EXPECT_NE(first.Results[1].Status, RunStatus::NoReagent);
    EXPECT_EQ(first.Results[2].Status, RunStatus::NoReagent);
    // The no-reagent status of entry 12's FT4 is reported with KIT=0 before sample 5003 is even
    // announced, so a sample with nothing to run ends as it is loaded.
    EXPECT_LT(IndexOf(lines, "TESTSTATUS 12 TEST=FT4 KIT=0 STATUS=12"),
              IndexOf(lines, "SAMPLE 5003 CUP=3 STATUS=10 ACC=A13 LAST=\"van Dyke\" FIRST=Ann"));
    // Tube names follow W, then the sample, then T and the test's position. Tests 1 and 3 of
    // sample 5001, and every test of 5002, must never get a tube.
    for (const QString &line : lines)
        EXPECT_FALSE(line.startsWith("TUBE W5001T1 ") || line.startsWith("TUBE W5001T3 ") ||
                     line.startsWith("TUBE W5002T"))
            << line.toStdString();
}

TEST(WorklistRunTest, TubesCarryTheirPositionsColourAndWholeLotsAndControlsTheirName)
{
    auto plan = std::make_shared<FakeRunPlan>();
    PlannedSample control = Control(12, 2, "FT4");
    control.ControlName = QStringLiteral("THYROID");
    // The pack of position 2 is of a registered lot beyond 16 bits.
    control.Tests[0].KitLots.append({4701, 40001, 412, 207, 1000, 500, true});
    plan->entries = {control};
    ReagentUse reagents = LoadedReagents({"TSH"});
    // This tells the reagent use about an FT4 pack at position 2 with colour 258 and lot 40001.
    // The control's tube takes its colour and kit lot from this pack.
    reagents.Sent(QStringLiteral("REAGENT 2 TEST=2 NAME=FT4 COLOR=258 LOT1=0/1/1/40001"));
    WorklistRun run(plan, reagents);

    InstrumentModel model;
    QStringList lines;
    // The loop runs only until the first test tube reaches the load chain. Every line except
    // TESTSTATUS is fed to the model, so the model's load chain holds that tube at position 1.
    while (!lines.contains("PLACE LOADCHAIN 1 W5001T1")) {
        const QStringList cycle = run.Cycle(Now);
        for (const QString &line : cycle) {
            if (!line.startsWith("TESTSTATUS "))
                model.Apply(InstrumentMessage::Parse(line));
        }
        lines += cycle;
    }
    // A control's SAMPLE line carries its control name as LAST and has no ACC field.
    EXPECT_TRUE(lines.contains("SAMPLE 5001 CUP=2 STATUS=10 LAST=THYROID"));
    EXPECT_TRUE(lines.contains("TUBE W5001C SAMPLE=5001 CUP=2 COLOR=15 ISCUP=1"));
    EXPECT_TRUE(lines.contains("TUBE W5001T1 SAMPLE=5001 CUP=2 TEST=FT4 COLOR=258 CYCLES=1 "
                               "ISCUP=0 KIT=40001 UNIT=412 RLOT=207"));
    const ItemCollection<TubeItem> chain = model.Tubes(TubeArea::LoadChain);
    const TubeItem &tube = chain.Item(1);
    EXPECT_EQ(tube.TestColor, 258);
    // The model keeps 40001 whole, so the kit lot is not cut to 16 bits on its way from the tube
    // line to the model.
    EXPECT_EQ(tube.KitLot, 40001);
    EXPECT_EQ(tube.TestUnitLot, 412);
    EXPECT_EQ(tube.ReagentLot, 207);
}

// Over many samples each kind spreads as the screens and the QC rules need to see it.
TEST(WorklistRunTest, ValuesSpreadByKind)
{
    auto plan = std::make_shared<FakeRunPlan>();
    constexpr qint32 PerKind = 150;
    for (qint32 i = 0; i < PerKind; ++i) {
        // Cups cycle through 1 to 60. For example, i = 60 gives cup 1 again.
        const qint16 cup = static_cast<qint16>(i % 60 + 1);
        plan->entries += {Patient(1000 + i, cup, {"TSH"}), Control(2000 + i, cup, "TSH"),
                          Adjustor(3000 + i, cup, "TSH"), Verifier(4000 + i, cup, "TSH")};
    }
    ReagentUse reagents = LoadedReagents({"TSH", "FT4"});
    WorklistRun run(plan, reagents);
    const QList<FinishedSample> finished = FinishedOf(RunToEnd(run));
    ASSERT_EQ(finished.size(), 4 * PerKind);

    // The planned TSH test is rebuilt here only to read its range, mean, SD, target CPS and line,
    // which the bands below are judged against.
    const PlannedTest test = PlannedEntries::Test("TSH", 80);
    // Kinds run from 1 to 4 and index rows directly, so row 0 stays unused.
    int counts[5][3] = {}; // by kind: low or off, inside, high or far off
    int faults = 0;
    for (const FinishedSample &sample : finished) {
        const FinishedResult &result = sample.Results.value(0);
        // An error result counts as a fault, must carry explanatory text, and is kept out of the
        // bands.
        if (RunStatus::IsError(result.Status)) {
            ++faults;
            EXPECT_TRUE(result.ExtraText.size() > 0);
            continue;
        }
        int band = 1;
        switch (sample.Kind) {
        case 1:
            band = result.Value < test.RangeLow ? 0 : result.Value > test.RangeHigh ? 2 : 1;
            break;
        case 2: {
            // A control is judged by its distance from the mean in SDs. Up to 2 SD it is inside,
            // beyond 2.5 SD it is far off, and in between it lands in band 0. For example, with
            // mean 10 and SD 1, a value of 12.3 is 2.3 SD away and lands in band 0.
            const double deviations = std::abs(result.Value - test.Mean) / test.SD;
            band = deviations <= 2 ? 1 : deviations > 2.5 ? 2 : 0;
            break;
        }
        case 3:
            // An adjustor is judged only on its CPS against the target. A ratio of 1.08 is within
            // 10% and counts as inside, while 1.15 goes to band 2; band 0 is never used for
            // adjustors.
            band = std::abs(result.CPS / test.TargetCPS - 1) <= 0.1 ? 1 : 2;
            break;
        default:
            band = result.Value < sample.VerifierLow || result.Value > sample.VerifierHigh ? 2 : 1;
        }
        ++counts[sample.Kind][band];
        if (sample.Kind != 3) {
            // Except for adjustors, CPS must follow Slope times Value plus Intercept, within 5% of
            // the CPS plus Slope times 0.01.
            EXPECT_NEAR(result.CPS, test.Slope * result.Value + test.Intercept,
                        0.05 * result.CPS + test.Slope * 0.01);
        }
    }
    EXPECT_GT(counts[1][0], 0) << "patients below the range";
    EXPECT_GT(counts[1][2], 0) << "patients above the range";
    // More than half of each kind must be inside, which means over 75 of 150.
    EXPECT_GT(counts[1][1], PerKind / 2);
    EXPECT_GT(counts[2][2], 0) << "controls beyond 2.5 SD";
    EXPECT_GT(counts[2][1], PerKind / 2);
    EXPECT_GT(counts[3][2], 0) << "adjustors that fail";
    EXPECT_GT(counts[3][1], PerKind / 2);
    EXPECT_GT(counts[4][2], 0) << "verifiers outside their range";
    EXPECT_GT(counts[4][1], PerKind / 2);
    EXPECT_GT(faults, 0);
    // Faults must occur, but on fewer than 37 samples, since PerKind / 4 is 37 in integer
    // arithmetic.
    EXPECT_LT(faults, PerKind / 4);
}

} // namespace
