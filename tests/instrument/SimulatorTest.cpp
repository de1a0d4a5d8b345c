/*
 * Tests the simulator port through LinkFixture. Script lines are replayed as instrument messages
 * into the system object, unreadable lines are logged with their numbers and skipped, dated
 * scripts are shifted to today, and the replay returns to its loop mark. Service messages go to
 * the link channel and faults to the error channel, and opening fails without a message file.
 * SimulatorScript is also tested on its own with parameterised texts, covering entry count, loop
 * start, problem lines and date moves.
 */
#include "LinkFixture.h"

#include "platform/instrument/SimulatorScript.h"
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Hands the result-data channel over when the link has delivered a given number of status
// messages: the system object, subscribed first, has applied them by then.
class HandOverAfter final : public ISubscriber
{
public:
    HandOverAfter(int count, std::function<void()> handOver)
        : m_left(count), m_handOver(std::move(handOver))
    {}
    bool OnPublisherEvent(qint32, const QVariant &) override
    {
        // The callback runs on the count-th event; later events take m_left below zero, so it does
        // not run again.
        if (--m_left == 0)
            m_handOver();
        return true;
    }

private:
    int m_left;
    std::function<void()> m_handOver;
};

class SimulatorTest : public LinkFixture
{};

TEST_F(SimulatorTest, ReplaysIntoTheSystemObjectWhichPublishesOnlyOnceItHasTheChannel)
{
    // The three delay-0 lines are delivered before the hand-over, so the system applies them but
    // publishes nothing for them.
    HandOverAfter hook(3, [this] { HandOverResultChannel(); });
    // The system object subscribed in SetUp, before this hook, so it has applied each message by
    // the time the hook counts it.
    const qint32 cookie = m_linkChannel->Subscribe(LinkEvent::InstrumentStatus, &hook);
    StartSimulator("# loaded before the session listens\n"
                   "0 REAGENT 1 TEST=12 NAME=T4 COLOR=14 LOT1=4711/12/305/88 TESTS=57\n"
                   "0 TUBE T1 SAMPLE=5 CUP=3 TEST=T4 COLOR=14 CYCLES=1 ISCUP=1\n"
                   "0 PLACE LOADCHAIN 7 T1\n"
                   "\n"
                   "5 REFRESH\n"
                   "5 PLACE CAROUSEL 1 T1\n"
                   "5 TEMP REAGENT=8.1 MAIN=37.0 LUM=37.2 AMBSYS=24.5 AMBELEC=31.0\n"
                   "5 SAMPLE 5 CUP=3 STATUS=10 ACC=A100\n"
                   "5 RESULT CUP=3 ACC=A100 TEST=T4 RESULT=1.25\n"
                   "5 ADVANCE LUM\n");

    const QList<qint32> expected = {ResultDataEvent::FullRefresh,    ResultDataEvent::LoadChain,
                                    ResultDataEvent::MainCarousel,   ResultDataEvent::Temperatures,
                                    ResultDataEvent::SampleReported, ResultDataEvent::NewResult,
                                    ResultDataEvent::Luminometer};
    // Seven events are awaited, all from the lines after the hand-over; the simulator log is
    // printed if the wait times out.
    ASSERT_TRUE(WaitUntil([&] { return m_resultChannel->Published().size() >= 7; }))
        << SimulatorLog().toStdString();
    EXPECT_EQ(m_resultChannel->PublishedIDs(), expected);
    // The value 57 comes from TESTS=57 on a line applied before the channel was handed over: the
    // state is kept even though nothing was published.
    EXPECT_EQ(m_system->ReagentWedges().Item(1).NumTestsRemain, 57);
    EXPECT_EQ(m_system->MainCarouselTubes().Item(1).SampleCup, 3);
    // Nine messages reach the link channel: the script has nine message lines, since the comment
    // and the blank line are not sent.
    EXPECT_EQ(m_linkChannel->DataOf(LinkEvent::InstrumentStatus).size(), 9);
    EXPECT_TRUE(SimulatorLog().contains(" SENT REFRESH\n"));
    EXPECT_TRUE(m_errorChannel->Published().isEmpty());
    m_linkChannel->Unsubscribe(LinkEvent::InstrumentStatus, cookie);
}

TEST_F(SimulatorTest, LinesItCannotReadAreLoggedWithTheirNumbersAndSkipped)
{
    HandOverResultChannel();
    StartSimulator("# header\n"
                   "0 STATE Starting\n"
                   "soon REFRESH\n"
                   "0 HELLO world\n"
                   "0 REAGENT 13x TEST=1\n"
                   "-5 REFRESH\n"
                   "0\n"
                   "0 REFRESH\n");
    // Only STATE and the final REFRESH publish; the skipped lines in between send nothing.
    ASSERT_TRUE(WaitUntil([&] { return m_resultChannel->Published().size() >= 2; }));
    EXPECT_EQ(m_resultChannel->PublishedIDs(),
              (QList<qint32>{ResultDataEvent::InstrumentState, ResultDataEvent::FullRefresh}));

    const struct
    {
        int line;
        const char *reason;
    } skipped[] = {{3, "\"soon\" is not a delay"},
                   {4, "There is no message \"HELLO\""},
                   {5, "Value 1 of REAGENT must be a whole number from 1 to 12, not \"13x\""},
                   {6, "\"-5\" is not a delay"},
                   {7, "The message is empty"}};
    const QString log = SimulatorLog();
    for (const auto &entry : skipped)
        EXPECT_TRUE(log.contains(QStringLiteral(" SKIPPED line %1: %2")
                                     .arg(entry.line)
                                     .arg(QString::fromUtf8(entry.reason))))
            << "line " << entry.line << " in\n"
            << log.toStdString();
    EXPECT_FALSE(log.contains("SENT HELLO"));
    // Skipped lines appear only in the log, never on the error channel.
    EXPECT_TRUE(m_errorChannel->Published().isEmpty());
}

// Without a worklist (no laboratory to ask) the message file is dated from the day the simulator
// opens.
TEST_F(SimulatorTest, AMessageFileIsDatedFromTheDayItOpensWithoutALaboratory)
{
    HandOverResultChannel();
    const QDate today = QDate::currentDate();
    // The @dated mark gives the day the script was written as; each date in a message is moved by
    // the days from that day to today.
    StartSimulator("@dated 2026-12-14\n0 KIT 4711 MODE=10 EXP=2027-11-30\n0 REFRESH\n");
    ASSERT_TRUE(WaitUntil([&] { return SimulatorLog().contains(" SENT REFRESH"); }));
    // For example, if today were 731 days after 2026-12-14, EXP=2027-11-30 would be sent as
    // 2029-11-30.
    const QDate moved = QDate(2027, 11, 30).addDays(QDate(2026, 12, 14).daysTo(today));
    EXPECT_TRUE(SimulatorLog().contains(
        QStringLiteral(" SENT KIT 4711 MODE=10 EXP=%1").arg(moved.toString(Qt::ISODate))))
        << SimulatorLog().toStdString();
}

TEST_F(SimulatorTest, ReplayGoesBackToTheLoopMark)
{
    HandOverResultChannel();
    StartSimulator("0 REFRESH\n@loop\n1 ADVANCE LUM\n");
    ASSERT_TRUE(WaitUntil(
        [&] { return m_resultChannel->PublishedIDs().count(ResultDataEvent::Luminometer) >= 3; }));
    // The set-up before the mark is not replayed, so FullRefresh appears only once.
    EXPECT_EQ(m_resultChannel->PublishedIDs().count(ResultDataEvent::FullRefresh), 1);
    EXPECT_TRUE(SimulatorLog().contains(" LOOP back to line 3\n"));
}

TEST_F(SimulatorTest, ServiceMessagesGoToTheLinkChannelAndFaultsToTheErrorChannel)
{
    // No result channel is handed over; these messages are checked on the link and error channels
    // only.
    StartSimulator("0 MSG Priming probe 1\n0 STARTED PRIME\n0 DONE PRIME\n"
                   "0 ERROR 17 Probe blocked\n");
    ASSERT_TRUE(
        WaitUntil([&] { return !m_linkChannel->DataOf(LinkEvent::InstrumentFault).isEmpty(); }));
    EXPECT_EQ(m_linkChannel->PublishedIDs(),
              (QList<qint32>{LinkEvent::ServiceText, LinkEvent::ServiceProgramStarted,
                             LinkEvent::ServiceProgramDone, LinkEvent::InstrumentFault}));
    const QString text = m_linkChannel->DataOf(LinkEvent::ServiceText).value(0).toString();
    EXPECT_EQ(text, "Priming probe 1");
    EXPECT_EQ(m_linkChannel->DataOf(LinkEvent::ServiceProgramDone).value(0).toString(), "PRIME");
    const QVariantMap fault = m_linkChannel->DataOf(LinkEvent::InstrumentFault).value(0).toMap();
    EXPECT_EQ(fault.value("Code").toInt(), 17);
    EXPECT_EQ(fault.value("Text").toString(), "Probe blocked");
    // The fault is also reported on the error path, with its code and text joined by a space as
    // the addition.
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentLinkError::InstrumentFault});
    EXPECT_EQ(ReportedAdditions().value(0), "17 Probe blocked");
}

TEST_F(SimulatorTest, TheLogFolderIsMadeWhenMissing)
{
    // The port is built by hand instead of through StartSimulator, so the log can point into
    // folders that do not exist yet.
    m_port = New<PortFactory>()->CreatePort(PortKind::Simulator, m_portChannel);
    m_port->SetMessageFile(WriteFile("scenario.msg", "0 REFRESH\n"));
    m_port->SetMessageLog(tempPath("logs/today/simulator.log"));
    m_port->Open();
    m_controller->SetPort(m_port);
    // Asking whether the instrument is ready sends READY?, which the simulator logs as received.
    EXPECT_TRUE(m_controller->ReadyForDownload());
    QFile log(tempPath("logs/today/simulator.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(" RECEIVED READY?\n"));
}

TEST_F(SimulatorTest, AMissingMessageFileKeepsThePortClosed)
{
    m_port = New<PortFactory>()->CreatePort(PortKind::Simulator, m_portChannel);
    m_port->SetMessageFile(tempPath("nowhere.msg"));
    // Open has to throw; reaching FAIL means the missing file went unnoticed.
    try {
        m_port->Open();
        FAIL() << "opened";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::PortNotOpened);
        EXPECT_TRUE(error.description().contains("nowhere.msg"));
    }
    EXPECT_FALSE(m_port->IsOpen());
}

struct ScriptCase
{
    const char *name;
    const char *text;
    int entries;
    // LoopStart is an index into the entries, or -1 when there is no loop.
    qsizetype loopStart;
    // Problem lines are file line numbers counted from 1.
    QList<qint32> problemLines;
};

// Lets gtest name a failing case by its name instead of dumping the struct.
void PrintTo(const ScriptCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class SimulatorScriptTest : public ::testing::TestWithParam<ScriptCase>
{};

TEST_P(SimulatorScriptTest, ReadsEntriesLoopAndProblems)
{
    const SimulatorScript script = SimulatorScript::Parse(QByteArray(GetParam().text));
    EXPECT_EQ(script.Entries().size(), GetParam().entries);
    EXPECT_EQ(script.LoopStart(), GetParam().loopStart);
    QList<qint32> problemLines;
    for (const SimulatorScript::Problem &problem : script.Problems())
        problemLines.append(problem.lineNumber);
    EXPECT_EQ(problemLines, GetParam().problemLines);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SimulatorScriptTest,
    ::testing::Values(
        ScriptCase{"WindowsLineEnds", "10 REFRESH\r\n# note\r\n20 STATE Idle\r\n", 2, -1, {}},
        ScriptCase{"LoopAfterSetUp", "0 REFRESH\n@loop\n100 ADVANCE LUM\n", 2, 1, {}},
        ScriptCase{"LoopOfNoTimeRunsOnce", "@loop\n0 REFRESH\n0 ADVANCE LUM\n", 2, -1, {1}},
        ScriptCase{"SecondLoopMarkIgnored", "@loop\n5 REFRESH\n@loop\n5 REFRESH\n", 2, 0, {3}},
        ScriptCase{"DelayTooLong", "3600001 REFRESH\n3600000 REFRESH\n", 1, -1, {1}}),
    [](const ::testing::TestParamInfo<ScriptCase> &info) { return info.param.name; });

struct DatedCase
{
    const char *name;
    const char *text;
    QStringList moved; // the messages once moved to 2028-12-14, 731 days after 2026-12-14
    QList<qint32> problemLines;
};

void PrintTo(const DatedCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class DatedScriptTest : public ::testing::TestWithParam<DatedCase>
{};

TEST_P(DatedScriptTest, DatesMoveFromTheDayTheyAreWrittenAsToTheLaboratorysDay)
{
    SimulatorScript script = SimulatorScript::Parse(QByteArray(GetParam().text));
    // Moving to 2028-12-14 is 731 days after the mark's 2026-12-14 in the cases below.
    script.MoveDatesTo(QDate(2028, 12, 14));
    QStringList messages;
    for (const SimulatorScript::Entry &entry : script.Entries())
        messages.append(entry.message);
    EXPECT_EQ(messages, GetParam().moved);
    QList<qint32> problemLines;
    for (const SimulatorScript::Problem &problem : script.Problems())
        problemLines.append(problem.lineNumber);
    EXPECT_EQ(problemLines, GetParam().problemLines);
}

// Kits has no @dated mark, so its dates must stay as written.
const char *const Kits = "0 KIT 7 MODE=10 EXP=2027-11-30 LASTADJ=2026-12-03T07:42"
                         " DUE=2026-12-31T07:42:30\n"
                         "0 KIT 8 MODE=13 EXP=2026-12-01\n";
const QStringList KitsMoved = {
    "KIT 7 MODE=10 EXP=2029-11-30 LASTADJ=2028-12-03T07:42 DUE=2028-12-31T07:42:30",
    "KIT 8 MODE=13 EXP=2028-12-01"};
const QStringList KitsAsWritten = {
    "KIT 7 MODE=10 EXP=2027-11-30 LASTADJ=2026-12-03T07:42 DUE=2026-12-31T07:42:30",
    "KIT 8 MODE=13 EXP=2026-12-01"};

INSTANTIATE_TEST_SUITE_P(
    Texts, DatedScriptTest,
    ::testing::Values(
        DatedCase{"EveryDateMovesByTheSameDays",
                  "# the kits\n@dated 2026-12-14\n0 KIT 7 MODE=10 EXP=2027-11-30"
                  " LASTADJ=2026-12-03T07:42 DUE=2026-12-31T07:42:30\n"
                  "0 KIT 8 MODE=13 EXP=2026-12-01\n",
                  KitsMoved,
                  {}},
        DatedCase{"WithoutTheMarkTheDatesStay", Kits, KitsAsWritten, {}},
        DatedCase{"AQuotedTextIsNoDate",
                  "@dated 2026-12-14\n0 SAMPLE 5 CUP=1 STATUS=10 LAST=\"2026-12-14\"\n",
                  {"SAMPLE 5 CUP=1 STATUS=10 LAST=\"2026-12-14\""},
                  {}},
        DatedCase{"AMarkWithoutADateIsSkipped",
                  "@dated 14.12.2026\n0 KIT 8 MODE=13 EXP=2026-12-01\n",
                  {KitsAsWritten[1]},
                  {1}},
        DatedCase{"OnlyTheFirstMarkCounts",
                  "@dated 2026-12-14\n@dated 2024-12-14\n0 KIT 8 MODE=13 EXP=2026-12-01\n",
                  {KitsMoved[1]},
                  {2}}),
    [](const ::testing::TestParamInfo<DatedCase> &info) { return info.param.name; });

} // namespace
