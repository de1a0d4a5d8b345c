/*
 * Tests sending files and commands over the instrument link to a simulated instrument, how port
 * settings and the port factory refuse bad values, and how the simulator itself answers file and
 * command lines. Tests from the fixture call StartSimulator to open a port; the transfer and
 * controller objects send through it, while the simulator writes each line it receives to a log
 * and progress values are published. Without a started simulator there is no port, and sending
 * throws a ComError. The SimulatedInstrument tests drive Answer directly, line by line, and check
 * its replies and its collected service output.
 */
#include "LinkFixture.h"
#include "platform/instrument/SimulatedInstrument.h"

#include <gtest/gtest.h>

namespace {

class FileTransferTest : public LinkFixture
{};

// Builds a test file of the given size whose bytes count up and wrap, so for example byte 251 is 0
// again.
QByteArray Pattern(int size)
{
    QByteArray data;
    for (int i = 0; i < size; ++i)
        data.append(static_cast<char>(i % 251));
    return data;
}

TEST_F(FileTransferTest, ProgressRunsFromZeroToHundredOnTheLinkChannel)
{
    StartSimulator("");
    const QString path = WriteFile("program.hex", Pattern(1000));

    EXPECT_TRUE(m_transfer->TransferFile(path));

    const QList<qint32> progress = Progress();
    // A 1000-byte file must report at least one value between the first 0 and the last 100.
    ASSERT_GE(progress.size(), 3);
    EXPECT_EQ(progress.first(), 0);
    EXPECT_EQ(progress.last(), 100);
    // Each value must be strictly greater than the one before, so no progress value is repeated.
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_LT(progress[i - 1], progress[i]);
    const QString log = SimulatorLog();
    // The simulator logs the file header with the byte count and the file name.
    EXPECT_TRUE(log.contains(" RECEIVED FILE 1000 program.hex\n"));
    // The end character is logged escaped, which shows the file was closed after its data.
    EXPECT_TRUE(log.contains(" RECEIVED \\x1a\n"));
}

TEST_F(FileTransferTest, AnEmptyFileIsSentWhole)
{
    StartSimulator("");
    EXPECT_TRUE(m_transfer->TransferFile(WriteFile("empty.cfg", QByteArray())));
    // An empty file still gets a header and an end, and progress jumps straight from 0 to 100.
    EXPECT_EQ(Progress(), (QList<qint32>{0, 100}));
}

TEST_F(FileTransferTest, AnUnreadableFileSendsNothing)
{
    StartSimulator("");
    try {
        // The path is in the temp folder, but no file was written there.
        m_transfer->TransferFile(tempPath("missing.hex"));
        FAIL() << "sent";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::FileNotReadable);
        EXPECT_TRUE(error.description().contains("missing.hex"));
    }
    // The failure comes before any progress is published or any line reaches the simulator.
    EXPECT_TRUE(Progress().isEmpty());
    EXPECT_FALSE(SimulatorLog().contains("RECEIVED"));
}

TEST_F(FileTransferTest, NothingIsSentBeforeThereIsAPort)
{
    // StartSimulator is not called, so there is no port.
    try {
        m_transfer->TransferFile(WriteFile("program.hex", Pattern(10)));
        FAIL() << "sent";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::NoPort);
    }
}

TEST_F(FileTransferTest, ATransferModeSetBeforeThePortGoesOutWithThePort)
{
    // The mode is accepted while there is no port and goes out when the simulator starts; after
    // that, a new mode is sent at once.
    EXPECT_TRUE(m_transfer->SetTransferMode(0));
    StartSimulator("");
    EXPECT_TRUE(SimulatorLog().contains(" RECEIVED MODE 0\n"));
    EXPECT_TRUE(m_transfer->SetTransferMode(1));
    EXPECT_TRUE(SimulatorLog().contains(" RECEIVED MODE 1\n"));
}

TEST_F(FileTransferTest, TheControllerAsksAndCommandsThroughTheSameLink)
{
    StartSimulator("");
    EXPECT_TRUE(m_controller->ReadyForDownload());
    EXPECT_TRUE(m_controller->SendCommand("PRIME R"));
    EXPECT_TRUE(SimulatorLog().contains(" RECEIVED CMD PRIME R\n"));
    try {
        // A line break would make this two lines on the link, so the command is refused as
        // InvalidSetting.
        m_controller->SendCommand("PRIME R\nWATERTST R");
        FAIL() << "sent two lines as one command";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::InvalidSetting);
    }

    // After Close the controller has no port, so even a query throws NoPort.
    m_controller->Close();
    try {
        m_controller->ReadyForDownload();
        FAIL() << "asked without a port";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::NoPort);
    }
}

// Pairs a readable name with a setter that applies one refused value to a port.
struct SettingCase
{
    const char *name;
    std::function<void(InstrumentPort &)> set;
};

// Makes gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const SettingCase &testCase, std::ostream *out)
{
    *out << testCase.name;
}

class PortSettingTest : public LinkFixture, public ::testing::WithParamInterface<SettingCase>
{};

TEST_P(PortSettingTest, RefusesValuesOutsideTheirMeaning)
{
    // A serial port is made on the port channel directly, with no simulator, so that only the
    // setter's check is exercised.
    m_port = New<PortFactory>()->CreatePort(PortKind::Serial, m_portChannel);
    try {
        GetParam().set(*m_port);
        FAIL() << "accepted";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::InvalidSetting);
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, PortSettingTest,
                         ::testing::Values(SettingCase{"FlowControl3",
                                                       [](InstrumentPort &p) {
                                                           p.SetSettingA(3);
                                                       }},
                                           SettingCase{"Retries11",
                                                       [](InstrumentPort &p) {
                                                           p.SetSettingB(11);
                                                       }},
                                           SettingCase{"NegativeRetries",
                                                       [](InstrumentPort &p) {
                                                           p.SetSettingB(-1);
                                                       }},
                                           SettingCase{"LineFeedEndsFile",
                                                       [](InstrumentPort &p) {
                                                           p.SetSettingC(10);
                                                       }},
                                           SettingCase{"ReturnEndsFile",
                                                       [](InstrumentPort &p) {
                                                           p.SetSettingC(13);
                                                       }},
                                           SettingCase{"BaudZero",
                                                       [](InstrumentPort &p) {
                                                           p.SetBaudRate(0);
                                                       }}),
                         [](const ::testing::TestParamInfo<SettingCase> &info) {
                             return info.param.name;
                         });

class PortFactoryTest : public LinkFixture
{};

TEST_F(PortFactoryTest, RefusesAnUnknownKind)
{
    try {
        // The kind is given as a raw 2, not as a PortKind value.
        New<PortFactory>()->CreatePort(2, m_portChannel);
        FAIL() << "made a port of kind 2";
    } catch (const ComError &error) {
        EXPECT_EQ(error.number(), InstrumentLinkError::InvalidSetting);
    }
}

TEST(SimulatedInstrumentTest, AcknowledgesOnlyAFileThatArrivesWhole)
{
    const QString end(QChar(26));
    // Each block carries 4 decoded bytes, "abcd", as base64.
    const QString block = "DATA " + QString::fromLatin1(QByteArray("abcd").toBase64());
    const struct
    {
        const char *name;
        QStringList lines;
        QString lastAnswer;
    } cases[] = {
        {"whole", {"FILE 8 a.hex", block, block, end}, "ACK"},
        {"block missing", {"FILE 8 a.hex", block, end}, "NAK"},
        {"too much data", {"FILE 4 a.hex", block, block}, "NAK"},
        {"data outside a file", {block}, "NAK"},
        {"size not a number", {"FILE x a.hex"}, "NAK"},
        {"no name", {"FILE 4"}, "NAK"},
        {"bad encoding", {"FILE 4 a.hex", "DATA ***"}, "NAK"},
        {"end outside a file", {end}, "NAK"},
    };
    // Only the answer to a case's last line is compared: FILE 8 with two blocks (4+4) and then the
    // end is ACK; with one block the end gets NAK; FILE 4 followed by a second block is NAK
    // because it goes past 4.
    for (const auto &testCase : cases) {
        // A fresh instrument for each case, so no open file carries over from the case before.
        SimulatedInstrument instrument;
        QString answer;
        for (const QString &line : testCase.lines)
            answer = instrument.Answer(line, 26);
        EXPECT_EQ(answer, testCase.lastAnswer) << testCase.name;
    }
}

} // namespace

namespace {

TEST(SimulatedInstrumentTest, RunsAndListsTheServiceProgramsDownloadedToIt)
{
    SimulatedInstrument instrument;
    const QByteArray program = "; Priming the probe\r\n:00000001FF\r\n;  Purging air \r\n";
    const QString end(QChar(26));
    // The header's size is taken from the program itself, so it matches the decoded DATA exactly
    // and each of the three lines must get ACK.
    for (const QString &line : {QStringLiteral("FILE %1 Prime.hex").arg(program.size()),
                                "DATA " + QString::fromLatin1(program.toBase64()), end})
        ASSERT_EQ(instrument.Answer(line, 26), QStringLiteral("ACK")) << line.toStdString();
    const struct
    {
        const char *command;
        QStringList said;
    } cases[] = {
        {"PRIME R",
         {"STARTED PRIME", "MSG PRIME: Priming the probe", "MSG PRIME: Purging air", "DONE PRIME"}},
        {"prime V", {"MSG prime step 1: Priming the probe", "MSG prime step 2: Purging air"}},
        {"WATERTST R",
         {"STARTED WATERTST", "MSG WATERTST: running the instrument's own copy", "DONE WATERTST"}},
        {"WATERTST V", {"MSG WATERTST: no steps loaded"}},
        {"RESET", {}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(instrument.Answer(QStringLiteral("CMD ") + QLatin1String(c.command), 26),
                  QStringLiteral("ACK"));
        EXPECT_EQ(instrument.TakeServiceOutput(), c.said) << c.command;
    }
    // TakeServiceOutput empties what was collected, so a second call returns nothing.
    EXPECT_TRUE(instrument.TakeServiceOutput().isEmpty());
}

TEST_F(FileTransferTest, ARunProgramSaysItsStepsOnTheLinkChannel)
{
    StartSimulator("");
    ASSERT_TRUE(m_transfer->TransferFile(WriteFile("DIAGPMT.HEX", "; Counting dark counts\n")));
    // Clears the progress events of the transfer, so that only the program's own events are
    // compared.
    m_linkChannel->ClearPublished();
    EXPECT_TRUE(m_controller->SendCommand(QStringLiteral("DIAGPMT R")));
    // The program runs after SendCommand returns, so the test waits for its done event.
    ASSERT_TRUE(WaitUntil(
        [this] { return m_linkChannel->PublishedIDs().contains(LinkEvent::ServiceProgramDone); }));
    EXPECT_EQ(m_linkChannel->PublishedIDs(),
              (QList<qint32>{LinkEvent::ServiceProgramStarted, LinkEvent::ServiceText,
                             LinkEvent::ServiceProgramDone}));
    EXPECT_EQ(m_linkChannel->Published()[1].data.toString(),
              QStringLiteral("DIAGPMT: Counting dark counts"));
}

} // namespace
