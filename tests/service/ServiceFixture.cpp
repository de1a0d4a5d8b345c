/*
 * Sets up the service screen tests on the real components, then swaps in fakes for the instrument
 * link, port and diagnostics handler, plus a ReportManager factory that always hands back
 * m_reports. All three fakes share one LinkScript, m_link. It records each call as a text line and
 * lets a test refuse files or commands, or run code in the middle of a transfer. SetUp writes
 * program lists, program files and message files into the service and config directories and saves
 * their paths as Registry settings, and TearDown undoes SetUp in reverse order. PromptAnswerer
 * answers password prompts by polling for them, and the remaining helpers look up forms by name or
 * filter the recorded calls.
 */
#include "ServiceFixture.h"

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/Registry.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "controls/ControlsTestHelpers.h"
#include "core/modMain.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "service/frmDiagnostics.h"
#include "service/frmPassword.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Only SetSettingB, SetSettingC and PrepareForRun leave a line in the script. The other setters
// drop their value, and the getters return fixed values such as 26 for SettingC and 9600 baud.
class FakePort final : public InstrumentPort
{
public:
    FakePort(std::shared_ptr<LinkScript> script, std::shared_ptr<EventChannel> channel)
        : m_script(std::move(script)), m_channel(std::move(channel))
    {}
    qint32 SettingA() const override { return 0; }
    void SetSettingA(qint32) override {}
    qint32 SettingB() const override { return 0; }
    void SetSettingB(qint32 nValue) override
    {
        m_script->calls.append(QStringLiteral("SETTINGB %1").arg(nValue));
    }
    quint8 SettingC() const override { return 26; }
    void SetSettingC(quint8 nValue) override
    {
        m_script->calls.append(QStringLiteral("SETTINGC %1").arg(nValue));
    }
    QString MessageFile() const override { return {}; }
    void SetMessageFile(const QString &) override {}
    QString MessageLog() const override { return {}; }
    void SetMessageLog(const QString &) override {}
    QString DeviceName() const override { return {}; }
    void SetDeviceName(const QString &) override {}
    qint32 BaudRate() const override { return 9600; }
    void SetBaudRate(qint32) override {}
    QString Description() const override { return QStringLiteral("fake port"); }
    // Open and Close only flip the flag that IsOpen reports.
    void Open() override { m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    void PrepareForRun(qint32 nDrainMs) override
    {
        m_script->calls.append(QStringLiteral("PREPARE %1").arg(nDrainMs));
    }
    void Send(const QString &) override {}
    std::shared_ptr<EventChannel> Channel() const override { return m_channel; }

private:
    std::shared_ptr<LinkScript> m_script;
    std::shared_ptr<EventChannel> m_channel;
    bool m_open = false;
};

class FakeController final : public InstrumentController
{
public:
    void SetPort(std::shared_ptr<InstrumentPort>) override {}
    void SetErrorChannel(std::shared_ptr<EventChannel>) override {}
    void SetLinkChannel(std::shared_ptr<EventChannel>) override {}
    // Every readiness check and command succeeds.
    bool ReadyForDownload() override { return true; }
    bool SendCommand(const QString &) override { return true; }
    void Close() override {}
};

class FakeTransfer final : public FileTransfer
{
public:
    explicit FakeTransfer(std::shared_ptr<LinkScript> script) : m_script(std::move(script)) {}
    bool SetTransferMode(qint32 nMode) override
    {
        m_script->calls.append(QStringLiteral("MODE %1").arg(nMode));
        return true;
    }
    bool TransferFile(const QString &sFilePath) override
    {
        // The file name is recorded first, so even a failing transfer shows up in the calls. The
        // duringTransfer hook then runs, if set. A path that is not an existing file then throws
        // FileNotReadable.
        const QFileInfo file(sFilePath);
        m_script->calls.append(QStringLiteral("FILE ") + file.fileName());
        if (m_script->duringTransfer)
            m_script->duringTransfer();
        if (!file.isFile())
            throw ComError(InstrumentLinkError::FileNotReadable, QStringLiteral("FileTransfer"),
                           QStringLiteral("No file %1").arg(sFilePath));
        // Refusal matches the file name alone, with no directory.
        return !m_script->refusedFiles.contains(file.fileName());
    }

private:
    std::shared_ptr<LinkScript> m_script;
};

class FakeLinkFactory final : public InstrumentLinkFactory
{
public:
    explicit FakeLinkFactory(std::shared_ptr<LinkScript> script) : m_script(std::move(script)) {}
    // Each call returns a new controller, while each transfer shares the fixture's script.
    std::shared_ptr<InstrumentController> GetController() override
    {
        return std::make_shared<FakeController>();
    }
    std::shared_ptr<FileTransfer> GetFileTransfer() override
    {
        return std::make_shared<FakeTransfer>(m_script);
    }

private:
    std::shared_ptr<LinkScript> m_script;
};

class FakePortFactory final : public PortFactory
{
public:
    explicit FakePortFactory(std::shared_ptr<LinkScript> script) : m_script(std::move(script)) {}
    std::shared_ptr<InstrumentPort> CreatePort(qint32,
                                               std::shared_ptr<EventChannel> channel) override
    {
        return std::make_shared<FakePort>(m_script, std::move(channel));
    }

private:
    std::shared_ptr<LinkScript> m_script;
};

class FakeDiagHandler final : public DiagnosticsMessageHandler
{
public:
    explicit FakeDiagHandler(std::shared_ptr<LinkScript> script) : m_script(std::move(script)) {}
    void SetController(std::shared_ptr<InstrumentController>) override {}
    void SendCommand(const QString &sCommand) override
    {
        // The command is recorded before any refusal is thrown, so a refused command still appears
        // in FileCalls.
        m_script->calls.append(QStringLiteral("CMD ") + sCommand);
        if (m_script->refuseCommands)
            throw ComError(DiagnosticsError::CommandRefused, QStringLiteral("FakeDiagHandler"),
                           QStringLiteral("refused"));
    }
    bool OnPublisherEvent(qint32, const QVariant &) override { return true; }

private:
    std::shared_ptr<LinkScript> m_script;
};

QByteArray ProgramFile(const char *step)
{
    // A comment line naming the step, followed by the Intel HEX end-of-file record, each ending in
    // CR LF.
    return QByteArray("; ") + step + "\r\n:00000001FF\r\n";
}

} // namespace

PromptAnswerer::PromptAnswerer(QString sCode) : m_code(std::move(sCode))
{
    // Polls every 5 ms, but only while the Qt event loop runs.
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this] {
        for (Form *form : Forms()) {
            auto *prompt = qobject_cast<frmPassword *>(form);
            if (!prompt || !prompt->Visible())
                continue;
            // Stopping the timer before answering means at most one prompt is answered per
            // answerer.
            m_poll.stop();
            m_answered = true;
            // An empty code cancels the prompt. Otherwise the code is typed in and OK is pressed.
            if (m_code.isEmpty()) {
                prompt->SScmdCancel.setValue(true);
            } else {
                prompt->txtPassword.setText(m_code);
                prompt->SScmdOK.setValue(true);
            }
            return;
        }
    });
    m_poll.start();
}

void ServiceFixture::SetUp()
{
    // The base store comes up first, and offscreen warnings are silenced for the whole test.
    StoreFixture::SetUp();
    m_quiet = std::make_unique<QuietOffscreenWarnings>();
    RegisterServiceComponents();
    RegisterInstrumentComponents();
    RegisterCoreComponents();
    RegisterDesktopComponents();
    ConnectShellServices();
    ComponentRegistry &registry = ComponentRegistry::instance();
    registry.registerFactory<InstrumentLinkFactory>(
        [script = m_link] { return std::make_shared<FakeLinkFactory>(script); });
    registry.registerFactory<PortFactory>(
        [script = m_link] { return std::make_shared<FakePortFactory>(script); });
    registry.registerFactory<DiagnosticsMessageHandler>(
        [script = m_link] { return std::make_shared<FakeDiagHandler>(script); });
    // Every request for a ReportManager gets the same m_reports, so a test can read its printouts
    // afterwards.
    registry.registerFactory<ReportManager>([reports = m_reports] { return reports; });

    g_objStringTable = New<StringTable>();
    // Every test starts with no session, and tests that need one set the mode themselves.
    New<Session>()->SetMode(Session::NoSession);
    QDir().mkpath(ServiceDir());
    QDir().mkpath(ConfigDir());
    // The list mixes comment lines, a blank line, an indented comment, an extra field, a name with
    // a trailing blank, a lower-case name and a name without a description.
    WriteFile(ServiceDir() + QStringLiteral("/programs.dat"),
              "' common and diagnostics\r\n"
              "PRIME,Primes the lines.\r\n"
              "  ' a comment after blanks\r\n"
              "\r\n"
              "DIAG1,Moves the motors, then stops,ignored field\r\n"
              "DIAG2 ,A name with a blank before the comma\r\n"
              "diag3,Lower-case program\r\n"
              "DIAG4\r\n");
    WriteFile(ServiceDir() + QStringLiteral("/sysconfig.dat"), "CFGA,Writes the offsets.\r\n");
    // The view list pads one name with blanks and writes it in lower case.
    WriteFile(ServiceDir() + QStringLiteral("/view.txt"), " diag1 \r\nDIAG3\r\nCFGA\r\n");
    // Only some listed programs get files: DIAG2 and DIAG4 have none, and CFGB.CFG is not listed
    // in sysconfig.dat.
    for (const char *name : {"PRIME.HEX", "DIAG1.HEX", "diag3.HEX", "CFGA.CFG", "CFGB.CFG"})
        WriteFile(ServiceDir() + QLatin1Char('/') + QLatin1String(name), ProgramFile(name));
    WriteFile(ServiceDir() + QStringLiteral("/STANDARD.MES"), "standard\r\n");
    WriteFile(ServiceDir() + QStringLiteral("/SERVICE.MES"), "service\r\n");
    WriteFile(ConfigDir() + QStringLiteral("/instrument.cfg"), "config\r\n");

    const auto settings = New<Registry>();
    const QString service = ServiceDir() + QLatin1Char('/');
    settings->Save(Settings::HexDat, service + QStringLiteral("programs.dat"));
    settings->Save(Settings::CfgDat, service + QStringLiteral("sysconfig.dat"));
    settings->Save(Settings::ViewDiagnosticsTxt, service + QStringLiteral("view.txt"));
    // The pattern [Dd]*.HEX matches DIAG1.HEX and diag3.HEX but not PRIME.HEX.
    settings->Save(Settings::HexDir, service + QStringLiteral("[Dd]*.HEX"));
    settings->Save(Settings::CfgDir, service + QStringLiteral("*.CFG"));
    settings->Save(Settings::HexDirectory, service);
    settings->Save(Settings::CfgDirectory, service);
    settings->Save(Settings::MesDir, service);
    settings->Save(Settings::MessFile, service + QStringLiteral("STANDARD.MES"));
    settings->Save(Settings::MesgFile, service + QStringLiteral("SERVICE.MES"));
    settings->Save(Settings::ConfigDir, ConfigDir() + QLatin1Char('/'));
    settings->Save(Settings::ConfigFile, ConfigDir() + QStringLiteral("/*.cfg"));
}

void ServiceFixture::TearDown()
{
    // Forms are unloaded before ShutDown, and the registry is cleared only after queued events
    // have run.
    for (Form *form : Forms())
        form->Unload();
    try {
        // A ComError thrown here is swallowed, so a test that breaks shutdown on purpose still
        // tears down.
        ShutDown();
    } catch (const ComError &) {
        // A test that broke the end on purpose has checked what it wanted.
    }
    ControlsTest::DrainEvents();
    ComponentRegistry::instance().clear();
    // Released in the reverse order of SetUp, with the base store last.
    m_quiet.reset();
    StoreFixture::TearDown();
}

void ServiceFixture::WriteFile(const QString &sPath, const QByteArray &content) const
{
    QFile file(sPath);
    // ASSERT_TRUE in a void function only returns from it, so a failure is reported with the path
    // and nothing is written.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << sPath.toStdString();
    file.write(content);
}

void ServiceFixture::AddDiagnosticsPrograms(qint32 nCount) const
{
    // Names are padded to three digits, so n = 7 gives DIAG007.HEX, which the [Dd]*.HEX pattern
    // matches.
    for (qint32 n = 1; n <= nCount; ++n)
        WriteFile(ServiceDir() + QStringLiteral("/DIAG%1.HEX").arg(n, 3, 10, QLatin1Char('0')),
                  ProgramFile("diagnostics"));
}

frmDiagnostics &ServiceFixture::OpenServiceMode()
{
    DefaultInstance<frmDiagnostics>().Show();
    ControlsTest::DrainEvents();
    // Calls made while the screen opens are cleared, so a test sees only what its own steps cause.
    m_link->calls.clear();
    return DefaultInstance<frmDiagnostics>();
}

void ServiceFixture::ChooseSysConfig(frmDiagnostics &screen, const QString &sCode)
{
    // The answerer is built before the click so that its timer is running when the prompt appears.
    // Answered must already be true once the click returns.
    PromptAnswerer answer(sCode);
    screen.SSpnlTypeOption_Click(MessageFileState::SysConfigGroup);
    ASSERT_TRUE(answer.Answered());
    ControlsTest::DrainEvents();
}

bool ServiceFixture::IsShown(const QString &sFormName)
{
    for (const Form *form : Forms()) {
        // A loaded but hidden form does not count as shown.
        if (form->Name() == sFormName && form->Visible())
            return true;
    }
    return false;
}

bool ServiceFixture::IsLoaded(const QString &sFormName)
{
    for (const Form *form : Forms()) {
        // Any loaded form with that name counts, whether visible or not.
        if (form->Name() == sFormName)
            return true;
    }
    return false;
}

QString ServiceFixture::Text(qint32 lNumber)
{
    // Looks the number up in the string table.
    return New<StringTable>()->GetString(lNumber);
}

QStringList ServiceFixture::FileCalls() const
{
    QStringList files;
    for (const QString &call : m_link->calls) {
        // Keeps only the file transfers and diagnostics commands, in the order they were made.
        if (call.startsWith(QLatin1String("FILE ")) || call.startsWith(QLatin1String("CMD ")))
            files.append(call);
    }
    return files;
}
