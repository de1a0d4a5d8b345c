/*
 * Tests the instrument system object on top of SystemFixture. Each test feeds text lines from the
 * instrument through Feed, then checks two things: the model the system keeps (settings, reagent
 * wedges, tube areas, temperatures, counts, lookups) and the event IDs published on the result
 * channel or numbers reported on the error channel. Events are published only after
 * HandOverResultChannel, though the model is updated before it. Lines the system cannot apply are
 * reported as MessageNotApplied and leave the model as it was. Stop ends both learning and
 * publishing, even in the middle of a message.
 */
#include "SystemFixture.h"
#include "components/ComponentRegistry.h"
#include "components/InstrumentLink.h"
#include "platform/instrument/RegisterInstrument.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Reagent line for wedge 1 with test ID 12; later checks read that ID back through
// ReagentWedges().Item(1).TestID to see whether the line was applied.
const QString Reagent =
    QStringLiteral("REAGENT 1 TEST=12 NAME=T4 COLOR=14 LOT1=4711/12/305/88 TESTS=57 SEV=1");
// One reading for each of the five temperature zones, used as a ready-made TEMP message.
const QString Temperatures =
    QStringLiteral("TEMP REAGENT=8.1 MAIN=37.0 LUM=37.2 AMBSYS=24.5 AMBELEC=31.0");

class InstrumentSystemTest : public SystemFixture
{};

TEST_F(InstrumentSystemTest, SettingsAreSeededInsideTheSessionChecksAndSharedBySessions)
{
    const std::shared_ptr<SystemSettings> settings = m_system->Settings();
    EXPECT_TRUE(settings->SimulationMode);
    EXPECT_GE(settings->CheckedSettingA, SystemSettings::CheckedSettingAMinimum);
    EXPECT_LE(settings->CheckedSettingA, SystemSettings::CheckedSettingAMaximum);
    EXPECT_GE(settings->CheckedSettingB, SystemSettings::CheckedSettingBMinimum);
    EXPECT_LE(settings->CheckedSettingB, SystemSettings::CheckedSettingBMaximum);

    // The change is made through the pointer this object returned. A fresh object from
    // New<InstrumentSystem> must report it, so both objects hand out the same settings state
    // rather than each reading its own.
    settings->SimulationMode = false;
    EXPECT_FALSE(New<InstrumentSystem>()->Settings()->SimulationMode)
        << "the next session's system object must see the change";
}

// What the stored SIMULATION_MODE makes of the system settings; no value: the value is refused.
struct SimulationCase
{
    const char *name;
    const char *stored;
    // std::nullopt means the stored text must be refused with InvalidSetting rather than mapped to
    // a mode.
    std::optional<bool> simulated;
};

void PrintTo(const SimulationCase &c, std::ostream *out)
{
    *out << c.name;
}

class SimulationSettingTest : public SystemFixture,
                              public ::testing::WithParamInterface<SimulationCase>
{};

TEST_P(SimulationSettingTest, SimulationModeComesFromTheSettingsStore)
{
    const SimulationCase &c = GetParam();
    // The value is saved before the components are registered, so the first system object made
    // afterwards reads this value and no earlier one.
    m_registry->Save(Settings::SimulationMode, QString::fromLatin1(c.stored));
    // As at a program start: the settings are read by the first system object.
    RegisterInstrumentComponents();

    if (c.simulated) {
        EXPECT_EQ(New<InstrumentSystem>()->Settings()->SimulationMode, *c.simulated);
        return;
    }
    // Refusal path: creating the object must throw ComError, and its description must name both
    // the setting and the rejected text.
    try {
        New<InstrumentSystem>();
        FAIL() << "the value was taken";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::InvalidSetting);
        EXPECT_TRUE(error.description().contains(QStringLiteral("SIMULATION_MODE")));
        EXPECT_TRUE(error.description().contains(QString::fromLatin1(c.stored)));
    }
    // After a refusal, storing a valid value is enough for the next object to accept it, so the
    // refused read leaves no state behind.
    m_registry->Save(Settings::SimulationMode, QStringLiteral("False"));
    EXPECT_FALSE(New<InstrumentSystem>()->Settings()->SimulationMode)
        << "the mended value is read by the next system object";
}

// An empty value counts as true. "False" is matched without regard to case or surrounding spaces.
// "0" and other words are refused rather than taken as false.
const SimulationCase SimulationCases[] = {
    {"Missing", "", true}, // a settings file from before the value existed
    {"True", "True", true},
    {"False", "False", false},
    {"FalseAnyCase", " FALSE ", false},
    {"Word", "maybe", std::nullopt},
    {"Number", "0", std::nullopt},
};
// The name lambda labels each instance with its case name, so failures show which stored value
// broke.
INSTANTIATE_TEST_SUITE_P(StoredValues, SimulationSettingTest, ::testing::ValuesIn(SimulationCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(InstrumentSystemTest, LearnsBeforeTheResultChannelButPublishesOnlyAfterIt)
{
    // Before the hand-over, the Reagent line still reaches the model, while REFRESH publishes
    // nothing.
    Feed({Reagent, "REFRESH"});
    EXPECT_TRUE(m_resultChannel->Published().isEmpty());
    EXPECT_EQ(m_system->ReagentWedges().Item(1).TestID, 12);

    HandOverResultChannel();
    Feed({"REFRESH"});
    EXPECT_EQ(m_resultChannel->PublishedIDs(), QList<qint32>{ResultDataEvent::FullRefresh});
}

struct EventCase
{
    const char *name;
    QStringList before;
    QString line;
    QList<qint32> events;
};

void PrintTo(const EventCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class InstrumentSystemEventTest : public SystemFixture,
                                  public ::testing::WithParamInterface<EventCase>
{};

TEST_P(InstrumentSystemEventTest, PublishesTheEventsOfEachMessageInOrder)
{
    HandOverResultChannel();
    // The before lines build the state the tested line depends on. ClearPublished then drops their
    // events, so only the tested line's events are compared, in order.
    Feed(GetParam().before);
    m_resultChannel->ClearPublished();
    Feed({GetParam().line});
    EXPECT_EQ(m_resultChannel->PublishedIDs(), GetParam().events);
    // None of these lines may be refused, so the error channel must stay empty.
    EXPECT_TRUE(m_errorChannel->Published().isEmpty());
}

const QString Tube = QStringLiteral("TUBE T1 SAMPLE=5 CUP=3 TEST=T4 COLOR=14 CYCLES=2");
const QString Sample = QStringLiteral("SAMPLE 5 CUP=3 STATUS=10 ACC=A100");

// A repeated STATE, or a SAMPLE line with an unchanged status, publishes nothing, and so do a TUBE
// line for an unplaced tube and a CYCLE line. A move between two areas publishes two events, the
// left area's first. A move within one area publishes one.
INSTANTIATE_TEST_SUITE_P(
    Messages, InstrumentSystemEventTest,
    ::testing::Values(
        EventCase{"NewState", {}, "STATE Running", {4}},
        EventCase{"SameState", {"STATE Running"}, "STATE Running", {}},
        EventCase{"Temperatures", {}, Temperatures, {5}},
        EventCase{"PmtCounts", {}, "PMT AVG=100 DEC=200 DARK=3", {5}},
        EventCase{"Reagent", {}, Reagent, {10}}, EventCase{"Unload", {Reagent}, "UNLOAD 1", {10}},
        EventCase{"Kit", {}, "KIT 4711 MODE=13", {10}}, EventCase{"NewSample", {}, Sample, {1}},
        EventCase{"SampleSameStatus", {Sample}, Sample + " LAST=Lee", {}},
        EventCase{"SampleNewStatus", {Sample}, "SAMPLE 5 CUP=3 STATUS=41", {3}},
        EventCase{"Result", {}, "RESULT CUP=3 ACC=A100 TEST=T4 RESULT=\"1.25 ng/dL\"", {2}},
        EventCase{"TubeNotPlaced", {}, Tube, {}},
        EventCase{"TubePlacedChanges", {Tube, "PLACE CAROUSEL 5 T1"}, "TUBE T1 CYCLES=1", {12}},
        EventCase{"PlaceOnChain", {Tube}, "PLACE LOADCHAIN 1 T1", {11}},
        EventCase{
            "ChainToCarousel", {Tube, "PLACE LOADCHAIN 7 T1"}, "PLACE CAROUSEL 1 T1", {11, 12}},
        EventCase{
            "CarouselToLuminometer", {Tube, "PLACE CAROUSEL 57 T1"}, "PLACE LUM 1 T1", {12, 13}},
        EventCase{"WithinOneArea", {Tube, "PLACE CAROUSEL 5 T1"}, "PLACE CAROUSEL 6 T1", {12}},
        EventCase{"Remove", {Tube, "PLACE LUM 4 T1"}, "REMOVE LUM 4", {13}},
        EventCase{"Advance", {}, "ADVANCE LOADCHAIN", {11}},
        EventCase{"Refresh", {}, "REFRESH", {14}}, EventCase{"CycleTime", {}, "CYCLE 30", {}}),
    [](const ::testing::TestParamInfo<EventCase> &info) { return info.param.name; });

struct RefusedCase
{
    const char *name;
    QString line;
};

void PrintTo(const RefusedCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class InstrumentSystemRefusalTest : public SystemFixture,
                                    public ::testing::WithParamInterface<RefusedCase>
{};

TEST_P(InstrumentSystemRefusalTest, ReportsWhatItCannotApplyAndChangesNothing)
{
    HandOverResultChannel();
    // Setup: tube T1 (cup 3) at carousel position 5, wedge 1 with test 12, cycle time 30, and kit
    // 4711. Each refused line must leave all of these unchanged.
    Feed({Tube, "PLACE CAROUSEL 5 T1", Reagent, "CYCLE 30", "KIT 4711 MODE=13"});
    m_resultChannel->ClearPublished();

    Feed({GetParam().line});

    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::MessageNotApplied});
    // The report's additional text must quote the refused line.
    EXPECT_TRUE(ReportedAdditions().value(0).contains(GetParam().line));
    EXPECT_TRUE(m_resultChannel->Published().isEmpty());
    EXPECT_EQ(m_system->MainCarouselTubes().Item(5).SampleCup, 3);
    EXPECT_EQ(m_system->ReagentWedges().Item(1).TestID, 12);
    EXPECT_EQ(m_system->CycleTime(), 30);
}

// The carousel has 60 positions and the reagent area 12, and positions start at 1. T9 was never
// announced by a TUBE line. A zero cycle, a zero kit, an unknown keyword, a MSG line and a
// non-numeric value are refused too.
INSTANTIATE_TEST_SUITE_P(
    Messages, InstrumentSystemRefusalTest,
    ::testing::Values(
        RefusedCase{"PositionBeyondArea", "PLACE CAROUSEL 61 T1"},
        RefusedCase{"PositionZero", "REMOVE CAROUSEL 0"},
        RefusedCase{"UnknownTube", "PLACE CAROUSEL 5 T9"},
        RefusedCase{"ReagentPosition13", "UNLOAD 13"}, RefusedCase{"CycleOfNoTime", "CYCLE 0"},
        RefusedCase{"KitZero", "KIT 0 MODE=1"}, RefusedCase{"NotAMessage", "HELLO there"},
        RefusedCase{"ServiceMessage", "MSG priming"}, RefusedCase{"BadValue", "UNLOAD one"}),
    [](const ::testing::TestParamInfo<RefusedCase> &info) { return info.param.name; });

TEST_F(InstrumentSystemTest, TubesMoveThroughTheAreasAndLeaveAtTheEnd)
{
    Feed({"TUBE T1 SAMPLE=5 CUP=3 TEST=T4 COLOR=14 CYCLES=2 ISCUP=1 KIT=88 UNIT=305 RLOT=12",
          "PLACE LOADCHAIN 1 T1"});
    // Six advances move the tube from chain position 1 to 7 (1 + 6). A TestColor of 0 marks
    // position 1 as empty.
    for (int i = 0; i < 6; ++i)
        Feed({"ADVANCE LOADCHAIN"});
    EXPECT_EQ(m_system->LoadChainTubes().Item(7).SampleCup, 3);
    EXPECT_EQ(m_system->LoadChainTubes().Item(1).TestColor, 0);

    // Placing T1 on the carousel removes it from the chain. The advance then carries it from 1 to
    // 2 with every field of its TUBE line.
    Feed({"PLACE CAROUSEL 1 T1", "ADVANCE CAROUSEL"});
    EXPECT_EQ(m_system->LoadChainTubes().Item(7).TestColor, 0) << "a tube is in one place";
    const TubeItem moved = m_system->MainCarouselTubes().Item(2);
    EXPECT_EQ(moved.SampleID, 5);
    EXPECT_EQ(moved.TestName, "T4");
    EXPECT_EQ(moved.TestColor, 14);
    EXPECT_EQ(moved.CyclesToGo, 2);
    EXPECT_TRUE(moved.IsCup);
    EXPECT_EQ(moved.KitLot, 88);
    EXPECT_EQ(moved.TestUnitLot, 305);
    EXPECT_EQ(moved.ReagentLot, 12);

    // A tube placed on an occupied position pushes the old one out of the model.
    Feed({"TUBE T2 CUP=4 COLOR=15", "PLACE CAROUSEL 2 T2", "PLACE LUM 1 T1"});
    // T2 has replaced T1 at position 2, so T1 is no longer known and placing it on the luminometer
    // is refused once.
    EXPECT_EQ(m_system->MainCarouselTubes().Item(2).SampleCup, 4);
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentSystemError::MessageNotApplied});

    // The luminometer has 24 positions. T2 at 24 is advanced off the end and forgotten, so placing
    // it again is the second refusal, and every position is empty.
    Feed({"PLACE LUM 24 T2", "ADVANCE LUM", "PLACE LUM 1 T2"});
    for (qint32 i = 1; i <= 24; ++i)
        EXPECT_EQ(m_system->LuminometerTubes().Item(i).TestColor, 0);
    EXPECT_EQ(ReportedNumbers().size(), 2) << "the tube that left at the end is forgotten";
}

TEST_F(InstrumentSystemTest, AveragesAreOverTheLastTenReadingsOfEachZone)
{
    // With no reading yet, the average is 0.0.
    EXPECT_EQ(m_system->AverageReagentTemperature(), 0.0);
    // The average covers the last ten of twelve readings, 3..12. Reagent: 75 / 10 = 7.5. Main, at
    // twice that: 15.0. Electrical alternates 30 (odd) and 32 (even), five of each, giving 31.0.
    // The latest reading, 12, is even, so it reads 32.
    for (int reading = 1; reading <= 12; ++reading)
        Feed({QStringLiteral("TEMP REAGENT=%1 MAIN=%2 LUM=37 AMBSYS=20 AMBELEC=%3")
                  .arg(reading)
                  .arg(reading * 2)
                  .arg(reading % 2 ? 30 : 32)});
    EXPECT_EQ(m_system->ReagentTemperature(), 12.0);
    EXPECT_DOUBLE_EQ(m_system->AverageReagentTemperature(), 7.5);
    EXPECT_DOUBLE_EQ(m_system->AverageMainCarouselTemperature(), 15.0);
    EXPECT_DOUBLE_EQ(m_system->AverageLuminometerTemperature(), 37.0);
    EXPECT_DOUBLE_EQ(m_system->AverageAmbientSystemTemperature(), 20.0);
    EXPECT_DOUBLE_EQ(m_system->AverageAmbientElectricalTemperature(), 31.0);
    EXPECT_EQ(m_system->AmbientElectricalTemperature(), 32.0);

    Feed({"PMT AVG=1500 DEC=2600 DARK=42"});
    EXPECT_EQ(m_system->AverageCounts(), 1500);
    EXPECT_EQ(m_system->DecisionCounts(), 2600);
    EXPECT_EQ(m_system->DarkCounts(), 42);
}

TEST_F(InstrumentSystemTest, CollectionsAreCompleteAndOneBased)
{
    // The areas have 12, 19, 60 and 24 positions, and each wedge always has two lot slots.
    EXPECT_EQ(m_system->ReagentWedges().Count(), 12);
    EXPECT_EQ(m_system->LoadChainTubes().Count(), 19);
    EXPECT_EQ(m_system->MainCarouselTubes().Count(), 60);
    EXPECT_EQ(m_system->LuminometerTubes().Count(), 24);
    EXPECT_EQ(m_system->ReagentWedges().Item(12).LotInfo.Count(), 2);
    // Index 0 and one past the carousel's 60 both raise NoSuchItem, so items run from 1 to
    // Count().
    for (const qint32 outside : {0, 61}) {
        try {
            m_system->MainCarouselTubes().Item(outside);
            FAIL() << "item " << outside;
        } catch (const ComError &error) {
            EXPECT_EQ(error.number(), InstrumentSystemError::NoSuchItem);
        }
    }
}

TEST_F(InstrumentSystemTest, ReagentPositionsCarryTheirLots)
{
    // COLOR may be given in hex. LOT2 fills the second lot slot, whose fields are split from the
    // slash-separated value.
    Feed({"REAGENT 4 TEST=12 NAME=T4 COLOR=0xFF00 PART=1 TESTS=57 SEV=200 "
          "LOT1=4711/12/305/88 LOT2=4712/13/306/89"});
    const ReagentWedgeItem wedge = m_system->ReagentWedges().Item(4);
    EXPECT_EQ(wedge.KitColor, 0xFF00);
    EXPECT_EQ(wedge.TestName, "T4");
    EXPECT_EQ(wedge.ReagentPart, 1);
    EXPECT_EQ(wedge.NumTestsRemain, 57);
    EXPECT_EQ(wedge.ReagentSeverity, 200);
    EXPECT_EQ(wedge.LotInfo.Item(2).KitID, 4712);
    EXPECT_EQ(wedge.LotInfo.Item(2).AssayLot, 306);

    // Reporting wedge 4 again without TESTS sets NumTestsRemain to -1. Giving only LOT1 zeroes
    // slot 2 instead of keeping the earlier lot.
    Feed({"REAGENT 4 TEST=12 NAME=T4 COLOR=14 LOT1=4711/12/305/88", "UNLOAD 5"});
    const ReagentWedgeItem single = m_system->ReagentWedges().Item(4);
    EXPECT_EQ(single.NumTestsRemain, -1) << "tests left not reported";
    EXPECT_EQ(single.LotInfo.Count(), 2);
    EXPECT_EQ(single.LotInfo.Item(2).KitID, 0);
    EXPECT_EQ(single.LotInfo.Item(2).AssayLot, 0);
    EXPECT_EQ(m_system->ReagentWedges().Item(5).KitColor, 0);
}

TEST_F(InstrumentSystemTest, LookupsRaiseForWhatWasNeverReported)
{
    SampleSummaryRecord sample;
    ResultSummaryRecord result;
    KitStatusRecord kit;
    // Returns true only when the call throws ComError with NotReported. A call that returns
    // normally, or throws another number, gives false.
    const auto raisesNotReported = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const ComError &error) {
            return error.number() == InstrumentSystemError::NotReported;
        }
        return false;
    };
    EXPECT_TRUE(raisesNotReported([&] { m_system->GetSampleSummary(5, sample); }));
    EXPECT_TRUE(raisesNotReported([&] { m_system->GetLatestResult(result); }));
    EXPECT_TRUE(raisesNotReported([&] { m_system->GetKitStatus(4711, true, kit); }));

    // With the flag false, an unreported kit gives an empty record holding only the asked kit ID,
    // rather than raising.
    m_system->GetKitStatus(4711, false, kit);
    EXPECT_EQ(kit.KitID, 4711);
    EXPECT_EQ(kit.StatusMode, 0);
    EXPECT_TRUE(kit.KitExpiration.isNull());
}

TEST_F(InstrumentSystemTest, LookupsGiveWhatTheInstrumentReported)
{
    HandOverResultChannel();
    // Quoted values keep their inner spaces. The KIT line carries a date and two local date-times.
    Feed({"SAMPLE 5 CUP=3 STATUS=41 ACC=A100 LAST=\"van Dyke\" FIRST=Ann",
          "RESULT CUP=3 ACC=A100 TEST=T4 RESULT=\"1.25 ng/dL\" SAMPLE=5",
          "KIT 4711 MODE=15 EXP=2049-06-30 LASTADJ=2024-03-01T23:00 DUE=2024-03-02T01:00"});

    SampleSummaryRecord sample;
    m_system->GetSampleSummary(5, sample);
    EXPECT_EQ(sample.Accession, "A100");
    EXPECT_EQ(sample.LastName, "van Dyke");
    EXPECT_EQ(sample.FirstName, "Ann");
    EXPECT_EQ(sample.Status, 41);

    ResultSummaryRecord result;
    m_system->GetLatestResult(result);
    EXPECT_EQ(result.Cup, "3");
    EXPECT_EQ(result.Result, "1.25 ng/dL");
    // Each published event carries its data as a map keyed by field name. value(0) takes the first
    // payload of that event ID.
    const QVariantMap announced =
        m_resultChannel->DataOf(ResultDataEvent::NewResult).value(0).toMap();
    EXPECT_EQ(announced.value("Accession").toString(), "A100");
    EXPECT_EQ(announced.value("Test").toString(), "T4");
    EXPECT_EQ(announced.value("SampleID").toInt(), 5);
    const QVariantMap reported =
        m_resultChannel->DataOf(ResultDataEvent::SampleReported).value(0).toMap();
    EXPECT_EQ(reported.value("SampleCup").toInt(), 3);
    EXPECT_EQ(reported.value("LastName").toString(), "van Dyke");

    KitStatusRecord kit;
    m_system->GetKitStatus(4711, true, kit);
    EXPECT_EQ(kit.StatusMode, 15);
    EXPECT_EQ(kit.KitExpiration.date(), QDate(2049, 6, 30));
    EXPECT_EQ(kit.AdjustmentDue, QDateTime(QDate(2024, 3, 2), QTime(1, 0)));
    EXPECT_TRUE(kit.LastAdjustment.isValid());
}

TEST_F(InstrumentSystemTest, AfterStopItNeitherLearnsNorPublishes)
{
    HandOverResultChannel();
    // Stop drops the subscription to the link channel. After it, lines neither publish nor reach
    // the model, so wedge 1 stays empty.
    m_system->Stop();
    EXPECT_EQ(m_linkChannel->SubscriptionCount(), 0);
    Feed({Reagent, "REFRESH"});
    EXPECT_TRUE(m_resultChannel->Published().isEmpty());
    EXPECT_EQ(m_system->ReagentWedges().Item(1).TestID, 0);
}

// Stops the system object when the first event of a message arrives.
class StoppingSubscriber final : public ISubscriber
{
public:
    // Holds a reference, so the system must outlive the subscriber's subscription.
    explicit StoppingSubscriber(InstrumentSystem &system) : m_system(system) {}
    bool OnPublisherEvent(qint32, const QVariant &) override
    {
        m_system.Stop();
        return true;
    }

private:
    InstrumentSystem &m_system;
};

TEST_F(InstrumentSystemTest, ASubscriberThatStopsTheObjectEndsTheRestOfTheMessage)
{
    HandOverResultChannel();
    Feed({Tube, "PLACE LOADCHAIN 7 T1"});
    m_resultChannel->ClearPublished();
    StoppingSubscriber stopper(*m_system);
    // Moving T1 from chain 7 to the carousel would publish the chain event and then the carousel
    // one.
    const qint32 cookie = m_resultChannel->Subscribe(ResultDataEvent::LoadChain, &stopper);

    Feed({"PLACE CAROUSEL 1 T1"});

    // The subscriber stops the system on the first event, so the second is never published.
    EXPECT_EQ(m_resultChannel->PublishedIDs(), QList<qint32>{ResultDataEvent::LoadChain});
    // Unsubscribing before stopper leaves scope keeps the channel from holding a pointer to it.
    m_resultChannel->Unsubscribe(ResultDataEvent::LoadChain, cookie);
}

} // namespace
