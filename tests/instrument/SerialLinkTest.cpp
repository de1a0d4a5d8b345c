#include "LineThreadHold.h"
#include "LinkFixture.h"
#include "support/MissingTool.h"
#include "support/PtyPair.h"
#include "support/SerialCable.h"

#include "platform/instrument/ReceivedJournal.h"
#include "platform/instrument/SerialInstrumentPort.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

// A finished sample as the instrument sends it, by its number.
QString FinishedLine(int sample)
{
    return QStringLiteral("FINISHED %1 KIND=1 ENTRY=%2 CUP=%2").arg(7100 + sample).arg(sample);
}

// A line's bytes on the line.
QByteArray Bytes(const QString &line)
{
    return line.toUtf8() + '\n';
}

// The serial port against a fake instrument on the other end of a socat pseudo-terminal pair.
class SerialLinkTest : public LinkFixture
{
protected:
    void SetUp() override
    {
        LinkFixture::SetUp();
        if (!PtyPair::SocatInstalled())
            SKIP_OR_FAIL_WITHOUT_TOOL("socat is not installed");
        ASSERT_TRUE(m_cable.Start()) << m_cable.Failure().toStdString();
        ASSERT_TRUE(m_cable.WatchProgramEnd()) << m_cable.ProgramEnd().toStdString();
        m_port = m_cable.OpenPort(m_portChannel, [](InstrumentPort &port) {
            port.SetSettingA(1);
            port.SetSettingC(26);
            port.SetSettingB(0);
        });
        ASSERT_TRUE(m_port) << m_cable.Failure().toStdString();
        // As the session start does: the transfer mode is set before the controller has a port.
        m_transfer->SetTransferMode(0);
        m_controller->SetPort(m_port);
    }

    void TearDown() override
    {
        m_cable.StopInstrument();
        LinkFixture::TearDown();
    }

    // Waits, bounded and without handling this thread's events (so that no line the port has
    // read reaches the link meanwhile), until the check holds.
    static bool WaitHere(const std::function<bool()> &check)
    {
        const QDeadlineTimer patience(30000);
        while (!check()) {
            if (patience.hasExpired())
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The bytes have reached the program's end of the line, and nothing has read them yet.
    bool WaitUnread(qsizetype bytes)
    {
        return WaitHere([&] { return m_cable.UnreadAtProgramEnd() >= bytes; });
    }
    // The port has read all that reached its end.
    bool WaitAllRead()
    {
        return WaitHere([&] { return m_cable.UnreadAtProgramEnd() == 0; });
    }
    // Holds the line's thread as it journals a first finished sample, then has the bytes arrive
    // and wait unread in the system.
    void ArriveWhileHeld(LineThreadHold &hold, const QByteArray &bytes)
    {
        m_cable.Instrument().Send(FinishedLine(1));
        ASSERT_TRUE(hold.WaitHeld(1));
        m_cable.Instrument().SendBytes(bytes);
        ASSERT_TRUE(WaitUnread(bytes.size()));
    }

    SerialCable m_cable;
};

TEST_F(SerialLinkTest, ReadyForDownloadFollowsTheInstrumentsAnswer)
{
    EXPECT_TRUE(m_controller->ReadyForDownload());
    m_cable.Instrument().SetReady(false);
    EXPECT_FALSE(m_controller->ReadyForDownload());
    EXPECT_EQ(m_cable.Instrument().ReceivedLines(), (QStringList{"MODE 0", "READY?", "READY?"}));
}

TEST_F(SerialLinkTest, AFileArrivesWholeBlockByBlockWithProgress)
{
    QByteArray content;
    for (int i = 0; i < 700; ++i)
        content.append(static_cast<char>(i * 7));
    const QString path = WriteFile("standard main.hex", content);

    EXPECT_TRUE(m_transfer->TransferFile(path));

    const QList<FakeInstrument::ReceivedFile> files = m_cable.Instrument().Files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].name, "standard main.hex");
    EXPECT_EQ(files[0].announcedSize, 700);
    EXPECT_EQ(files[0].data, content);
    EXPECT_TRUE(files[0].closed);
    EXPECT_EQ(Progress().first(), 0);
    EXPECT_EQ(Progress().last(), 100);
}

TEST_F(SerialLinkTest, TheModeSentWithThePortIsAnsweredBeforeTheNextRequest)
{
    m_controller->SetPort(nullptr);
    m_transfer->SetTransferMode(1);
    m_cable.Instrument().DelayAnswers(200);
    m_controller->SetPort(m_port);

    EXPECT_TRUE(m_transfer->TransferFile(WriteFile("program.hex", QByteArray(100, 'x'))));

    const QList<FakeInstrument::ReceivedFile> files = m_cable.Instrument().Files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(files[0].closed);
    EXPECT_EQ(m_cable.Instrument().ReceivedLines().mid(0, 2), (QStringList{"MODE 0", "MODE 1"}));
}

struct RefusalCase
{
    const char *name;
    qint32 retries;
    int refusedBlocks;
    bool delivered;
};

void PrintTo(const RefusalCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class SerialRetryTest : public SerialLinkTest, public ::testing::WithParamInterface<RefusalCase>
{};

TEST_P(SerialRetryTest, ARefusedBlockIsSentAgainAsOftenAsSettingBAllows)
{
    m_port->SetSettingB(GetParam().retries);
    m_cable.Instrument().RefuseDataBlocks(GetParam().refusedBlocks);
    const QByteArray content(500, 'x');

    EXPECT_EQ(m_transfer->TransferFile(WriteFile("program.hex", content)), GetParam().delivered);

    const QList<FakeInstrument::ReceivedFile> files = m_cable.Instrument().Files();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].data == content, GetParam().delivered);
    EXPECT_EQ(Progress().contains(100), GetParam().delivered);
}

INSTANTIATE_TEST_SUITE_P(Refusals, SerialRetryTest,
                         ::testing::Values(RefusalCase{"NoRetries", 0, 1, false},
                                           RefusalCase{"OneRetryEnough", 1, 1, true},
                                           RefusalCase{"RetriesUsedUp", 2, 3, false}),
                         [](const ::testing::TestParamInfo<RefusalCase> &info) {
                             return info.param.name;
                         });

TEST_F(SerialLinkTest, StatusMessagesFromTheInstrumentUpdateTheModel)
{
    HandOverResultChannel();
    m_cable.Instrument().Send(
        "REAGENT 2 TEST=31 NAME=FT4 COLOR=0xB0D9EB LOT1=900/4/77/12 TESTS=88");
    m_cable.Instrument().Send("TEMP REAGENT=7.9 MAIN=37.1 LUM=36.9 AMBSYS=23.0 AMBELEC=29.5\r");
    m_cable.Instrument().Send("ERROR 12 \"Wash pump pressure low\"");
    m_cable.Instrument().Send("JUNK from the line");

    ASSERT_TRUE(WaitUntil([&] { return m_errorChannel->Published().size() >= 2; }));
    EXPECT_EQ(m_system->ReagentWedges().Item(2).TestName, "FT4");
    EXPECT_EQ(m_system->ReagentWedges().Item(2).NumTestsRemain, 88);
    EXPECT_EQ(m_system->MainCarouselTemperature(), 37.1);
    EXPECT_EQ(m_resultChannel->PublishedIDs(),
              (QList<qint32>{ResultDataEvent::Reagents, ResultDataEvent::Temperatures}));
    EXPECT_EQ(ReportedNumbers(), (QList<qint32>{InstrumentLinkError::InstrumentFault,
                                                InstrumentLinkError::MessageNotUnderstood}));
    // The quotes are the line's: the alarm and the event log read the fault's words alone.
    EXPECT_EQ(ReportedAdditions().value(0), "12 Wash pump pressure low");
    EXPECT_EQ(ReportedAdditions().value(1),
              "JUNK from: There is no message \"JUNK\". Line: JUNK from the line");
}

TEST_F(SerialLinkTest, AnOverLongLineIsReportedOnceAndTheNextLineIsRead)
{
    const QByteArray noise(InstrumentLineReader::MaxLineBytes * 2, 'x');
    // The line is larger than the cable holds: it is written while the port reads.
    std::atomic<bool> written{false};
    std::thread writer([this, &noise, &written] {
        m_cable.Instrument().SendBytes(noise + '\n');
        m_cable.Instrument().Send("TEMP REAGENT=7.9 MAIN=37.1 LUM=36.9 AMBSYS=23.0 AMBELEC=29.5");
        written = true;
    });
    const bool applied =
        WaitUntil([&] { return written && m_system->MainCarouselTemperature() == 37.1; });
    WaitUntil([&] { return written.load(); });
    writer.join();

    EXPECT_TRUE(applied) << "the line after the dropped one was not read";

    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentLinkError::MessageNotUnderstood});
    EXPECT_TRUE(ReportedAdditions().value(0).contains(m_cable.ProgramEnd()))
        << ReportedAdditions().value(0).toStdString();
    EXPECT_TRUE(m_port->IsOpen());
}

// Busy with one line (a screen, a store that waits), the program still reads the next as it
// arrives and has it on the disk: the line is read and journaled on a thread of its own.
TEST_F(SerialLinkTest, ALineIsOnTheDiskWhileTheOneBeforeIsStillBeingHandled)
{
    const QString first = QStringLiteral("FINISHED 7001 KIND=1 ENTRY=1 CUP=1");
    const QString second = QStringLiteral("FINISHED 7002 KIND=1 ENTRY=2 CUP=2");
    const auto journaled = [](const QString &line) {
        for (const ReceivedJournal::Record &record :
             ReceivedJournal(ReceivedJournal::InDataFolder()).Read().waiting) {
            if (record.line == line)
                return true;
        }
        return false;
    };
    // Handles the first line for as long as the second takes to reach the disk, without
    // handling any event meanwhile, as a thread held up by a lock would.
    class BusyHandler final : public ISubscriber
    {
    public:
        std::function<bool(const QString &)> busyWith;
        bool OnPublisherEvent(qint32, const QVariant &vData) override
        {
            return busyWith(vData.toString());
        }
    } handler;
    std::atomic<bool> busy{false};
    bool secondOnDiskMeanwhile = false;
    handler.busyWith = [&](const QString &line) {
        if (line != first)
            return true;
        busy = true;
        QDeadlineTimer patience(30000);
        while (!patience.hasExpired()) {
            secondOnDiskMeanwhile = journaled(second);
            if (secondOnDiskMeanwhile)
                break;
            // Each read opens the whole journal: between them the disk is left to its writer.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    };
    const qint32 cookie = m_linkChannel->Subscribe(LinkEvent::InstrumentStatus, &handler);
    // Set once the test stops waiting for the first line, so that a line that never arrives
    // fails the test instead of holding it at the join.
    std::atomic<bool> givenUp{false};
    std::thread instrument([&] {
        m_cable.Instrument().Send(first);
        while (!busy && !givenUp)
            std::this_thread::yield();
        if (busy)
            m_cable.Instrument().Send(second);
    });

    const bool handled = WaitUntil([&] { return busy.load(); }, 30000);
    givenUp = true;
    instrument.join();
    m_linkChannel->Unsubscribe(LinkEvent::InstrumentStatus, cookie);

    ASSERT_TRUE(handled) << "the first line never arrived";
    EXPECT_TRUE(secondOnDiskMeanwhile);
}

// The lines with that keyword the link handed on, in order.
QStringList LinesHandedOn(const FakeEventChannel &channel, const QString &keyword)
{
    QStringList lines;
    for (const QVariant &line : channel.DataOf(LinkEvent::InstrumentStatus)) {
        if (line.toString().startsWith(keyword + QLatin1Char(' ')))
            lines.append(line.toString());
    }
    return lines;
}

QStringList FinishedLines(const FakeEventChannel &channel)
{
    return LinesHandedOn(channel, QStringLiteral("FINISHED"));
}

// The instrument goes on sending while the program drains the line again and again, as the
// service mode does before it runs a program. Each line after the first is cut twice, anywhere:
// its start comes with the end of the line before, and its middle arrives while the line's thread
// is held as it journals the line before, so that the drain asked then finds a run line begun and
// bytes the system holds unread. None is lost, none is cut into a line of its own, and the line
// stays open.
TEST_F(SerialLinkTest, DrainsWhileTheInstrumentSendsLoseNoRunLine)
{
    constexpr int Lines = 8;
    QStringList sent;
    QList<QByteArray> lines;
    for (int sample = 1; sample <= Lines; ++sample) {
        sent.append(FinishedLine(sample));
        lines.append(Bytes(sent.last()));
    }
    // Where line k is cut: its start, then its middle; the rest holds its line end.
    const auto startOf = [&](int k) {
        return lines[k].left(1 + 7 * k % 20);
    };
    const auto middleOf = [&](int k) {
        return lines[k].mid(startOf(k).size(), 1 + 5 * k % 9);
    };
    const auto restOf = [&](int k) {
        return lines[k].mid(startOf(k).size() + middleOf(k).size());
    };
    LineThreadHold hold(ReceivedJournal::InDataFolder());

    QByteArray next = lines[0] + startOf(1);
    for (int k = 1; k < Lines; ++k) {
        m_cable.Instrument().SendBytes(next);
        ASSERT_TRUE(hold.WaitHeld(k)) << "line " << k << " was not read whole";
        m_cable.Instrument().SendBytes(middleOf(k));
        ASSERT_TRUE(WaitUnread(middleOf(k).size()));
        m_port->PrepareForRun(0);
        hold.LetGo();
        ASSERT_TRUE(WaitAllRead()) << "the drain read nothing";
        next = restOf(k) + (k + 1 < Lines ? startOf(k + 1) : QByteArray());
    }
    m_cable.Instrument().SendBytes(next);
    hold.Stop();

    EXPECT_TRUE(WaitUntil([&] { return FinishedLines(*m_linkChannel).size() >= Lines; }, 30000));
    EXPECT_EQ(FinishedLines(*m_linkChannel), sent);
    EXPECT_FALSE(ReportedNumbers().contains(InstrumentLinkError::MessageNotUnderstood))
        << ReportedAdditions().join('\n').toStdString();
    EXPECT_FALSE(ReportedNumbers().contains(InstrumentLinkError::PortFailed))
        << ReportedAdditions().join('\n').toStdString();
    EXPECT_TRUE(m_port->IsOpen());
}

struct StaleCase
{
    const char *name;
    // Of the first status line: what arrives before the drain, and the rest after it.
    const char *beforeDrain;
    const char *afterDrain;
};

void PrintTo(const StaleCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class SerialStaleTest : public SerialLinkTest, public ::testing::WithParamInterface<StaleCase>
{};

// A status line the port has read, or begun, before a drain is asked is stale once it reaches
// the program, however late that is; the status lines after the drain are read.
TEST_P(SerialStaleTest, AStatusLineBeforeADrainIsDroppedAndOneAfterItIsRead)
{
    const QByteArray before = GetParam().beforeDrain;
    const QString after =
        QStringLiteral("TEMP REAGENT=8.1 MAIN=37.2 LUM=37.0 AMBSYS=23.0 AMBELEC=29.5");
    LineThreadHold hold(ReceivedJournal::InDataFolder());
    ASSERT_NO_FATAL_FAILURE(ArriveWhileHeld(hold, before));

    m_port->PrepareForRun(0);
    hold.Stop();
    ASSERT_TRUE(WaitAllRead()) << "the drain read nothing";
    // The drain asked is done before the line's thread reads anything sent after the bytes it
    // found: a run line read then marks the moment, and the status line after it is after the
    // drain whatever the load.
    m_cable.Instrument().SendBytes(QByteArray(GetParam().afterDrain) + Bytes(FinishedLine(2)));
    ASSERT_TRUE(WaitUntil([&] { return FinishedLines(*m_linkChannel).size() >= 2; }, 30000));
    m_cable.Instrument().SendBytes(Bytes(after) + Bytes(FinishedLine(3)));

    EXPECT_TRUE(WaitUntil([&] { return FinishedLines(*m_linkChannel).size() >= 3; }, 30000));
    EXPECT_EQ(FinishedLines(*m_linkChannel),
              (QStringList{FinishedLine(1), FinishedLine(2), FinishedLine(3)}));
    EXPECT_EQ(LinesHandedOn(*m_linkChannel, QStringLiteral("TEMP")), QStringList{after});
    EXPECT_FALSE(ReportedNumbers().contains(InstrumentLinkError::MessageNotUnderstood))
        << ReportedAdditions().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SerialStaleTest,
    ::testing::Values(
        StaleCase{"ReadWhole", "TEMP REAGENT=7.9 MAIN=37.1 LUM=36.9 AMBSYS=23.0 AMBELEC=29.5\n",
                  ""},
        StaleCase{"Begun", "TEMP REAGENT=7.9 MA", "IN=37.1 LUM=36.9 AMBSYS=23.0 AMBELEC=29.5\n"}),
    [](const ::testing::TestParamInfo<StaleCase> &info) { return info.param.name; });

// A close reads what has arrived before it: a finished sample that reached the port before the
// close was asked is in the journal once the port is gone, though the line's thread had not
// read it yet.
TEST_F(SerialLinkTest, ACloseKeepsTheRunLinesThatArrivedBeforeIt)
{
    LineThreadHold hold(ReceivedJournal::InDataFolder());
    ASSERT_NO_FATAL_FAILURE(ArriveWhileHeld(hold, Bytes(FinishedLine(2))));

    m_port->Close();
    hold.Stop();
    // The port goes, and with it its thread, once each close asked has run.
    m_controller->SetPort(nullptr);
    m_port.reset();

    QStringList journaled;
    for (const ReceivedJournal::Record &record :
         ReceivedJournal(ReceivedJournal::InDataFolder()).Read().waiting)
        journaled.append(record.line);
    EXPECT_EQ(journaled, (QStringList{FinishedLine(1), FinishedLine(2)}));
}

struct ReadOfNothingCase
{
    const char *name;
    // What the last call to fail on the line's thread left in errno.
    int errorLeft;
};

void PrintTo(const ReadOfNothingCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class SerialReadOfNothingTest : public SerialLinkTest,
                                public ::testing::WithParamInterface<ReadOfNothingCase>
{};

// A drain reads the bytes the port's poll has already seen, so the port's own read finds nothing
// after it; the serial port reports that as an error carrying whatever errno the line's thread
// was left with, and stops reading when that says the resources ran short. Whatever it says, the
// request sent after the drain goes out, its answer is read, and nothing that arrived is lost.
TEST_P(SerialReadOfNothingTest, ARequestAfterADrainIsAnswered)
{
    LineThreadHold hold(ReceivedJournal::InDataFolder());
    ASSERT_NO_FATAL_FAILURE(ArriveWhileHeld(hold, Bytes(FinishedLine(2))));
    hold.LeaveErrno(GetParam().errorLeft);

    m_port->PrepareForRun(0);
    // Let go once the request is on its way, so that the drain and the request run before the
    // port reads again; not after the test, whatever ends it.
    const QObject whileTesting;
    QTimer::singleShot(0, &whileTesting, [&hold] { hold.Stop(); });
    EXPECT_TRUE(m_controller->ReadyForDownload());

    EXPECT_EQ(m_cable.Instrument().ReceivedLines(), (QStringList{"MODE 0", "READY?"}));
    EXPECT_TRUE(WaitUntil([&] { return FinishedLines(*m_linkChannel).size() >= 2; }));
    EXPECT_EQ(FinishedLines(*m_linkChannel), (QStringList{FinishedLine(1), FinishedLine(2)}));
    EXPECT_TRUE(m_port->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Errors, SerialReadOfNothingTest,
                         ::testing::Values(ReadOfNothingCase{"LackOfResources", EAGAIN},
                                           ReadOfNothingCase{"ReadFailed", ENOTTY}),
                         [](const ::testing::TestParamInfo<ReadOfNothingCase> &info) {
                             return info.param.name;
                         });

// The line goes away (the cable pulled): the port says so on the error channel and closes.
TEST_F(SerialLinkTest, ALineThatGoesAwayIsReportedAndThePortCloses)
{
    m_cable.Pull();

    ASSERT_TRUE(WaitUntil([this] { return !ReportedNumbers().isEmpty(); }, 30000));
    EXPECT_EQ(ReportedNumbers(), QList<qint32>{InstrumentLinkError::PortFailed});
    EXPECT_TRUE(ReportedAdditions().value(0).startsWith(m_port->Description()))
        << ReportedAdditions().value(0).toStdString();
    EXPECT_FALSE(m_port->IsOpen());
}

TEST_F(SerialLinkTest, ACommandIsAcknowledgedByTheInstrument)
{
    EXPECT_TRUE(m_controller->SendCommand("probetst r"));
    EXPECT_EQ(m_cable.Instrument().ReceivedLines().last(), "CMD probetst r");
}

} // namespace
