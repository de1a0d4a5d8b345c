#include "SessionFixture.h"
#include "components/ComponentRegistry.h"
#include "components/StringTable.h"
#include "core/frmProgress.h"
#include "core/modMain.h"
#include "platform/controls/DefaultInstance.h"

#include <algorithm>

namespace {

// What the progress screen showed at each progress event of a transfer.
class ProgressProbe final : public ISubscriber
{
public:
    // Runs on every progress event and records whether the progress form was loaded, its title
    // caption and its bar value at that moment. It always returns true.
    bool OnPublisherEvent(qint32, const QVariant &) override
    {
        frmProgress &progress = DefaultInstance<frmProgress>();
        shownLoaded = shownLoaded && progress.IsLoaded();
        titles.append(progress.lblTitle.Caption());
        bars.append(progress.BarValue());
        return true;
    }

    // Starts true and is ANDed with each event's observation, so a single event that finds the
    // form unloaded leaves it false for good.
    bool shownLoaded = true;
    QStringList titles;
    QList<qint16> bars;
};

class InstrumentLinkTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        SessionFixture::SetUp();
        SetupErrorMonitor(QStringLiteral("DIAG"));
        SetupIPComponent(true);
        // Later tests dereference these globals, so the test stops here if set-up did not create
        // any one of them.
        ASSERT_TRUE(g_objPort && g_objLinkChannel && g_objFileTransfer);
        // The configuration setting is a wildcard pattern. With unit.cfg written next, exactly one
        // file matches, which DownloadConfigFile requires (see
        // ExactlyOneConfigurationFileMustMatch).
        setSetting(Settings::ConfigFile, tempPath(QStringLiteral("config/*.cfg")));
        setSetting(Settings::ConfigDir, tempPath(QStringLiteral("config/")));
        writeFile(QStringLiteral("config/unit.cfg"));
    }

    // Writes a list file under lists/ and returns its path, which the tests then store in a
    // file-list setting.
    QString writeList(const QString &name, const QByteArray &lines)
    {
        return writeFile(QStringLiteral("lists/") + name, lines);
    }
};

// The standard list mixes an empty line, a CRLF ending, a file in a subdirectory and an absolute
// path. The expected result shows that the empty line is skipped, that relative names resolve
// against lists/, and that sentFiles holds bare file names: programs/second.tbl arrives as
// second.tbl. Mode 1 ignores the Kestrin list, and unit.cfg goes last.
TEST_F(InstrumentLinkTest, ModeListIsSentInOrderThenTheConfigurationFile)
{
    writeFile(QStringLiteral("lists/first.hex"));
    writeFile(QStringLiteral("lists/programs/second.tbl"));
    const QString absolute = writeFile(QStringLiteral("elsewhere/third.bin"));
    setSetting(Settings::StandardFileList,
               writeList(QStringLiteral("standard.lst"),
                         "first.hex\n\nprograms/second.tbl\r\n" + absolute.toUtf8() + "\n"));
    setSetting(Settings::KestrinFileList, writeList(QStringLiteral("kestrin.lst"), "first.hex\n"));

    EXPECT_TRUE(FilesDownload(1));
    EXPECT_EQ(sentFiles(), (QStringList{QStringLiteral("first.hex"), QStringLiteral("second.tbl"),
                                        QStringLiteral("third.bin"), QStringLiteral("unit.cfg")}));
    EXPECT_TRUE(m_journal->MonitorNumbers().isEmpty());
}

// Mode 2 reads only the Kestrin list, whose last line has no newline and is still read. The
// standard list names a file "none" that was never written, so reading it would have failed the
// download.
TEST_F(InstrumentLinkTest, KestrinModeSendsItsOwnList)
{
    writeFile(QStringLiteral("lists/kestrin.tbl"));
    setSetting(Settings::StandardFileList, writeList(QStringLiteral("standard.lst"), "none\n"));
    setSetting(Settings::KestrinFileList, writeList(QStringLiteral("kestrin.lst"), "kestrin.tbl"));

    EXPECT_TRUE(FilesDownload(2));
    EXPECT_EQ(sentFiles(),
              (QStringList{QStringLiteral("kestrin.tbl"), QStringLiteral("unit.cfg")}));
}

// One way a file list can stop the download. sentBefore is a space-separated list of the files
// expected to have gone out before the stop, and error is the monitor number expected exactly
// once.
struct ListProblemCase
{
    const char *name;
    const char *list; // null: the list does not exist
    const char *sentBefore;
    qint32 error;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const ListProblemCase &c, std::ostream *out)
{
    *out << c.name;
}

class FileListProblemTest : public InstrumentLinkTest,
                            public ::testing::WithParamInterface<ListProblemCase>
{};

TEST_P(FileListProblemTest, DownloadStopsAtTheProblemAndReportsIt)
{
    const ListProblemCase &c = GetParam();
    writeFile(QStringLiteral("lists/first.hex"));
    writeFile(QStringLiteral("lists/later.hex"));
    // A null list points the setting at lists/absent.lst, which is never written.
    setSetting(Settings::StandardFileList, c.list
                                               ? writeList(QStringLiteral("standard.lst"), c.list)
                                               : tempPath(QStringLiteral("lists/absent.lst")));

    EXPECT_FALSE(FilesDownload(1));

    // SkipEmptyParts makes an empty sentBefore give an empty list rather than one empty name.
    const QStringList sent =
        QString::fromLatin1(c.sentBefore).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    EXPECT_EQ(sentFiles(), sent);
    const QList<Report> reports = m_journal->AtMonitor(c.error);
    ASSERT_EQ(reports.size(), 1);
    // The download stops at the first problem, so the configuration file is never sent, and the
    // report carries no addition.
    EXPECT_EQ(reports[0].source, QStringLiteral(" Main | FilesDownload | TESSARYN"));
    EXPECT_EQ(reports[0].addition, QString());
}

INSTANTIATE_TEST_SUITE_P(
    Lists, FileListProblemTest,
    ::testing::Values(ListProblemCase{"missing list", nullptr, "", MainError::FileListMissing},
                      ListProblemCase{"missing file", "first.hex\ngone.hex\nlater.hex\n",
                                      "first.hex", MainError::ListedFileMissing},
                      // A line of blanks is a path like any other.
                      ListProblemCase{"blank line", "first.hex\n   \nlater.hex\n", "first.hex",
                                      MainError::ListedFileMissing}),
    [](const auto &info) {
        // Test names may hold only letters, digits and underscores, so spaces are removed:
        // "missing list" becomes "missinglist".
        return QString::fromLatin1(info.param.name).remove(QLatin1Char(' ')).toStdString();
    });

TEST_F(InstrumentLinkTest, EmptyListSettingIsAMissingList)
{
    // An empty setting gives the same FileListMissing report as a path to a list that does not
    // exist.
    setSetting(Settings::StandardFileList, QString());

    EXPECT_FALSE(FilesDownload(1));
    EXPECT_EQ(m_journal->AtMonitor(MainError::FileListMissing).size(), 1);
}

TEST_F(InstrumentLinkTest, ExactlyOneConfigurationFileMustMatch)
{
    struct Case
    {
        const char *pattern;
        qint32 error;
    };
    writeFile(QStringLiteral("config/spare.cfg"));
    const Case cases[] = {
        {"config/*.cfg", MainError::SeveralConfigFiles},
        {"config/*.xml", MainError::NoConfigFile},
        {"", MainError::NoConfigFile},
    };
    for (const Case &c : cases) {
        // Reports are cleared for each case so that the count of one applies to that pattern
        // alone.
        m_journal->reports.clear();
        setSetting(Settings::ConfigFile,
                   *c.pattern ? tempPath(QString::fromLatin1(c.pattern)) : QString());

        EXPECT_FALSE(DownloadConfigFile()) << c.pattern;

        const QList<Report> reports = m_journal->AtMonitor(c.error);
        ASSERT_EQ(reports.size(), 1) << c.pattern;
        EXPECT_EQ(reports[0].source, QStringLiteral(" Main | DownloadConfigFile | TESSARYN"));
    }
    // No case sends anything, even the ones where a pattern matched a file.
    EXPECT_TRUE(sentFiles().isEmpty());
}

TEST_F(InstrumentLinkTest, TransferShowsItsProgressScreenAndTakesItDownAfterwards)
{
    // 1500 bytes are enough to produce at least three progress events, as the assertion below
    // requires.
    const QString path = writeFile(QStringLiteral("big.hex"), QByteArray(1500, 'h'));
    ProgressProbe probe;
    // The cookie identifies this subscription for Unsubscribe. The probe lives on the stack, so it
    // is removed before any checks can leave the test.
    const qint32 cookie = g_objLinkChannel->Subscribe(5, &probe);

    EXPECT_TRUE(TransferFile(path));
    g_objLinkChannel->Unsubscribe(5, cookie);

    ASSERT_GE(probe.titles.size(), 3);
    EXPECT_TRUE(probe.shownLoaded);
    // The title is the file's path, a space, then string 2 of the string table.
    EXPECT_EQ(probe.titles.first(), path + ' ' + New<StringTable>()->GetString(2));
    // The bar never moves backwards during a transfer and ends above zero.
    EXPECT_TRUE(std::is_sorted(probe.bars.begin(), probe.bars.end()));
    EXPECT_GT(probe.bars.last(), 0);
    EXPECT_FALSE(DefaultInstance<frmProgress>().IsLoaded());
}

TEST_F(InstrumentLinkTest, TransferErrorIsReportedAndTakesTheProgressScreenDown)
{
    // unreadable.hex is never written, so the transfer fails before any data goes out.
    EXPECT_FALSE(TransferFile(tempPath(QStringLiteral("unreadable.hex"))));

    const QList<Report> reports = m_journal->AtMonitor(InstrumentLinkError::FileNotReadable);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].source.startsWith(QStringLiteral(" Main | TransferFile | ")));
    EXPECT_FALSE(DefaultInstance<frmProgress>().IsLoaded());
    // Nobody is left listening for the bar.
    g_objLinkChannel->Publish(5, 50);
    EXPECT_FALSE(DefaultInstance<frmProgress>().IsLoaded());
}

TEST_F(InstrumentLinkTest, SecondSetUpKeepsTheOpenPortAndMakesANewController)
{
    const InstrumentPort *port = g_objPort.get();
    const InstrumentController *controller = g_objController.get();

    // A second set-up keeps the same port object, still open, but replaces the controller.
    SetupIPComponent(true);

    EXPECT_EQ(g_objPort.get(), port);
    EXPECT_TRUE(g_objPort->IsOpen());
    EXPECT_NE(g_objController.get(), controller);
}

// Channels as usual, except that the link channel cannot be had.
class NoLinkChannelFactory final : public EventChannelFactory
{
public:
    // Used both as the number of the thrown error and as the report number the failure test
    // expects.
    static constexpr qint32 Refusal = AppErrorNumber(30999);

    explicit NoLinkChannelFactory(std::shared_ptr<EventChannelFactory> real)
        : m_real(std::move(real))
    {}

    std::shared_ptr<EventChannel> GetChannel(qint32 lChannel, bool bCreate,
                                             qint32 lTimeoutSeconds) override
    {
        // Only channel 0 is refused. Every other channel is passed to the wrapped factory with the
        // same arguments.
        if (lChannel == 0)
            throw ComError(Refusal, QStringLiteral("EventChannelFactory"),
                           QStringLiteral("The link channel cannot be made."));
        return m_real->GetChannel(lChannel, bCreate, lTimeoutSeconds);
    }

private:
    std::shared_ptr<EventChannelFactory> m_real;
};

// A set-up that fails before or after its port opened.
struct SetupFailureCase
{
    const char *name;
    bool realPort;
    bool portOpens; // false: the port's message file is missing; true: the link channel fails
};

void PrintTo(const SetupFailureCase &c, std::ostream *out)
{
    *out << c.name;
}

class SetupFailureTest : public SessionFixture,
                         public ::testing::WithParamInterface<SetupFailureCase>
{};

// With portOpens set, the factory is replaced by one that refuses channel 0, so the port opens and
// the link channel then fails. Otherwise the message file points at a missing file, so the port
// never opens. g_objPort survives only in the first case, and the port's Description reaches the
// report's addition only when a real port opened.
TEST_P(SetupFailureTest, OnlyAnOpenedRealPortGivesTheReportItsDescription)
{
    const SetupFailureCase &c = GetParam();
    if (c.portOpens)
        ComponentRegistry::instance().registerFactory<EventChannelFactory>(
            [real = New<EventChannelFactory>()] {
                return std::make_shared<NoLinkChannelFactory>(real);
            });
    else
        setSetting(Settings::SMessageFile, tempPath(QStringLiteral("missing.msg")));
    if (c.realPort)
        useInstrumentOnSerialLine(true);
    SetupErrorMonitor(QStringLiteral("DIAG"));

    SetupIPComponent(!c.realPort);

    const qint32 error =
        c.portOpens ? NoLinkChannelFactory::Refusal : InstrumentLinkError::PortNotOpened;
    const QList<Report> reports = m_journal->AtMonitor(error);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].source.startsWith(QStringLiteral(" Main | SetupIPComponent | ")));
    EXPECT_EQ(g_objPort != nullptr, c.portOpens);
    EXPECT_FALSE(g_objLinkChannel);
    const QString expected = c.realPort && c.portOpens ? g_objPort->Description() : QString();
    EXPECT_EQ(reports[0].addition, expected);
}

INSTANTIATE_TEST_SUITE_P(Failures, SetupFailureTest,
                         ::testing::Values(SetupFailureCase{"SimulatorNotOpened", false, false},
                                           SetupFailureCase{"SimulatorOpened", false, true},
                                           SetupFailureCase{"RealPortNotOpened", true, false},
                                           SetupFailureCase{"RealPortOpened", true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

struct SerialSettingsCase
{
    const char *device;
    const char *baud;
    // Names the setting expected in the report's addition. When it is null, the port must open.
    const char *wrongSetting; // null: the port opens
};

void PrintTo(const SerialSettingsCase &c, std::ostream *out)
{
    *out << "device \"" << c.device << "\" at \"" << c.baud << '"';
}

class SerialSettingsTest : public SessionFixture,
                           public ::testing::WithParamInterface<SerialSettingsCase>
{};

// Device and baud rate are taken from the settings, and SettingA, SettingB and SettingC come out
// fixed at 1, 0 and 26. An empty or blank device, or a baud rate that is empty, not a number or
// zero, gives one InvalidSetting report and leaves both port and link channel unset.
TEST_P(SerialSettingsTest, SerialPortTakesDeviceAndBaudRateFromTheSettings)
{
    const SerialSettingsCase &c = GetParam();
    useInstrumentOnSerialLine(true);
    setSetting(Settings::SerialDevice, QString::fromLatin1(c.device));
    setSetting(Settings::SerialBaudRate, QString::fromLatin1(c.baud));
    SetupErrorMonitor(QStringLiteral("DIAG"));

    SetupIPComponent(false);

    if (!c.wrongSetting) {
        ASSERT_TRUE(g_objPort);
        EXPECT_EQ(g_objPort->DeviceName(), QString::fromLatin1(c.device));
        EXPECT_EQ(g_objPort->BaudRate(), QString::fromLatin1(c.baud).toInt());
        EXPECT_EQ(g_objPort->SettingA(), 1);
        EXPECT_EQ(g_objPort->SettingB(), 0);
        EXPECT_EQ(g_objPort->SettingC(), 26);
        EXPECT_TRUE(m_journal->MonitorNumbers().isEmpty());
        return;
    }
    EXPECT_FALSE(g_objPort);
    EXPECT_FALSE(g_objLinkChannel);
    const QList<Report> reports = m_journal->AtMonitor(MainError::InvalidSetting);
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].source, QStringLiteral(" Main | SetupIPComponent | TESSARYN"));
    EXPECT_TRUE(reports[0].addition.contains(QString::fromLatin1(c.wrongSetting)));
}

// No name generator is given, so gtest numbers these cases, and PrintTo describes them in failure
// messages.
INSTANTIATE_TEST_SUITE_P(Settings, SerialSettingsTest,
                         ::testing::Values(SerialSettingsCase{"/dev/ttyUSB3", "19200", nullptr},
                                           SerialSettingsCase{"", "9600", "SERIAL_DEVICE"},
                                           SerialSettingsCase{"  ", "9600", "SERIAL_DEVICE"},
                                           SerialSettingsCase{"/dev/ttyS0", "", "BAUD_RATE"},
                                           SerialSettingsCase{"/dev/ttyS0", "fast", "BAUD_RATE"},
                                           SerialSettingsCase{"/dev/ttyS0", "0", "BAUD_RATE"}));

} // namespace
