#include "LinkFixture.h"
#include "support/MissingTool.h"
#include "support/PtyPair.h"
#include "support/SerialCable.h"

#include "platform/instrument/ReceivedJournal.h"
#include "platform/instrument/SerialInstrumentPort.h"

#include <QDeadlineTimer>

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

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

// The run lines the link handed on, in order.
QStringList FinishedLines(const FakeEventChannel &channel)
{
    QStringList lines;
    for (const QVariant &line : channel.DataOf(LinkEvent::InstrumentStatus)) {
        if (line.toString().startsWith(QLatin1String("FINISHED ")))
            lines.append(line.toString());
    }
    return lines;
}

QStringList FinishedLines(int count, QByteArray &bytes)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n) {
        lines.append(QStringLiteral("FINISHED %1 KIND=1 ENTRY=%2 CUP=%2").arg(7100 + n).arg(n));
        bytes += lines.last().toUtf8() + '\n';
    }
    return lines;
}

// The instrument goes on sending while the program drains the line again and again, as the
// service mode does before it runs a program: the lines are cut anywhere, so that each drain
// finds bytes the system holds unread, a run line begun, or both. None is lost, none is cut into a
// line of its own, and the line stays open.
TEST_F(SerialLinkTest, DrainsWhileTheInstrumentSendsLoseNoRunLine)
{
    constexpr qsizetype PieceBytes = 16;
    QByteArray bytes;
    const QStringList sent = FinishedLines(12, bytes);

    for (qsizetype at = 0; at < bytes.size(); at += PieceBytes) {
        m_cable.Instrument().SendBytes(bytes.mid(at, PieceBytes));
        m_port->PrepareForRun(0);
    }

    EXPECT_TRUE(
        WaitUntil([&] { return FinishedLines(*m_linkChannel).size() >= sent.size(); }, 30000));
    EXPECT_EQ(FinishedLines(*m_linkChannel), sent);
    EXPECT_FALSE(ReportedNumbers().contains(InstrumentLinkError::MessageNotUnderstood))
        << ReportedAdditions().join('\n').toStdString();
    EXPECT_FALSE(ReportedNumbers().contains(InstrumentLinkError::PortFailed))
        << ReportedAdditions().join('\n').toStdString();
    EXPECT_TRUE(m_port->IsOpen());
}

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
