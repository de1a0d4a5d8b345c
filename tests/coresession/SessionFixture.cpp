/*
 * Builds and dismantles the session test world. SetUp registers the real service, instrument, core
 * and desktop components, then registers the fake event log and error-monitor factory, which share
 * the fixture's journal. It then copies the shipped files, points the simulator at a message file
 * with no messages and a temporary log, and clears the global session state. TearDown ends the
 * session, unloads forms, clears the globals and drains queued events before clearing the registry
 * and restoring the message handler. The helpers switch to a non-simulated instrument on a
 * simulated serial line and read from the simulator log which files it received.
 */
#include "SessionFixture.h"

#include "components/ComponentRegistry.h"
#include "components/Session.h"
#include "core/frmProgress.h"
#include "core/modMain.h"
#include "dialogs/frmLevel1Error.h"
#include "dialogs/frmLevel2Error.h"
#include "lis/frmLIS.h"
#include "platform/controls/DefaultInstance.h"
#include "platform/desktop/RegisterDesktop.h"
#include "platform/files/AppPaths.h"
#include "platform/instrument/RegisterInstrument.h"
#include "platform/services/CoreComponentRegistration.h"
#include "platform/services/RegisterServices.h"
#include "platform/services/SettingsDefaults.h"
#include "status/frmHome.h"
#include "status/frmReagents.h"
#include "status/frmTemperature.h"
#include "worklist/frmWorklistEntry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// Holds the handler that SetUp replaced, so other messages still reach it and TearDown can put it
// back.
QtMessageHandler s_previousHandler = nullptr;

// The offscreen platform cannot stack windows and says so at every raise.
void DropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Only this exact text is dropped. Any other message goes on to the previous handler, if there
    // was one.
    if (text == QLatin1String("This plugin does not support raise()"))
        return;
    if (s_previousHandler)
        s_previousHandler(type, context, text);
}

// Processes events, delivers posted ones, then processes again, because delivering posted events
// can queue further work.
void DrainEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace

void SessionFixture::SetUp()
{
    StoreFixture::SetUp();
    // Installed after the base set-up and removed just before the base tear-down.
    s_previousHandler = qInstallMessageHandler(&DropRaiseWarnings);
    RegisterServiceComponents();
    RegisterInstrumentComponents();
    RegisterCoreComponents();
    RegisterDesktopComponents();
    ConnectShellServices();
    ComponentRegistry &registry = ComponentRegistry::instance();
    // Each lambda captures the fixture's journal or monitor. Every instance these factories hand
    // out therefore writes into the journal the test reads.
    registry.registerFactory<EventLog>(
        [journal = m_journal] { return std::make_shared<FakeEventLog>(journal); });
    registry.registerFactory<ErrorMonitorFactory>(
        [monitor = m_monitor] { return std::make_shared<FakeErrorMonitorFactory>(monitor); });
    // Taken once here. Tests edit these fields, such as LISEnabled or the checked settings, before
    // calling RunTessaryn.
    m_systemSettings = New<InstrumentSystem>()->Settings();
    // What the program's start copies into the data folder, the instrument's configuration file
    // among them.
    QString notCopied;
    // On failure, ASSERT ends SetUp at this point, and the message lists the files that were not
    // copied.
    ASSERT_TRUE(CopyMissingShippedFiles(AppPaths::resourceDir(), AppPaths::dataDir(), &notCopied))
        << notCopied.toStdString();

    // A message file holding only a comment gives the simulator nothing to replay. The log path
    // set next is the one sentFiles() reads.
    setSetting(Settings::SMessageFile, writeFile(QStringLiteral("quiet.msg"), "# no messages\n"));
    setSetting(Settings::SMessageLog, tempPath(QStringLiteral("simulator.log")));

    // Clears globals another test may have left behind, then sets the user ID that the start
    // reports carry as their additional string.
    resetSessionObjects();
    New<Session>()->SetUserID(QStringLiteral("LABUSER"));
}

void SessionFixture::TearDown()
{
    // Runs whether the test left a session running or not. Only ComError is caught here, so any
    // other exception still fails the tear-down.
    try {
        ShutDown();
    } catch (const ComError &) {
        // The test has checked what it wanted of the end.
    }
    // Unloads every open form first, then the default screens, so that no form stays loaded into
    // the next test.
    for (Form *form : Forms())
        form->Unload();
    endScreensTouched();
    resetSessionObjects();
    // Queued events are drained while the components are still registered. Clearing the registry
    // comes after this.
    DrainEvents();
    ComponentRegistry::instance().clear();
    qInstallMessageHandler(s_previousHandler);
    StoreFixture::TearDown();
}

void SessionFixture::resetSessionObjects()
{
    // Resets each global the start fills in, so a start cannot see strings, formatter, channels or
    // flags left from another test.
    g_nLanguage = 0;
    g_sSoftwareVersion.clear();
    g_objStringTable.reset();
    g_objFormatter.reset();
    g_objResultDataChannel.reset();
    g_bRecoveryMode = false;
    g_bFatalError = false;
    g_lQCGraphProcessID = 0;
    ReleaseForm(g_frmLevel1Error);
    ReleaseForm(g_frmLevel2Error);
    // NoSession lets the next RunTessaryn start; a start in the mode already running returns
    // false.
    New<Session>()->SetMode(Session::NoSession);
}

// Default instances made but never loaded stay in their design state; end them so that no test
// inherits their channel subscriptions.
void SessionFixture::endScreensTouched()
{
    DefaultInstance<frmHome>().Unload();
    DefaultInstance<frmReagents>().Unload();
    DefaultInstance<frmTemperature>().Unload();
    DefaultInstance<frmLIS>().Unload();
    DefaultInstance<frmWorklistEntry>().Unload();
    DefaultInstance<frmProgress>().Unload();
}

void SessionFixture::setSetting(const RegistrySetting &setting, const QString &value)
{
    New<Registry>()->Save(setting, value);
}

QString SessionFixture::setting(const RegistrySetting &setting) const
{
    return New<Registry>()->Get(setting);
}

void SessionFixture::useInstrumentOnSerialLine(bool bReadyForDownload)
{
    // SimulationMode false sends the start down the path of a real instrument: readiness check,
    // operator prompt and download.
    systemSettings().SimulationMode = false;
    ComponentRegistry &registry = ComponentRegistry::instance();
    // Both values are read now rather than inside the lambdas. The factories therefore use the
    // files set at this moment, which is the quiet message file from SetUp unless the test changed
    // it before.
    const QString messageFile = setting(Settings::SMessageFile);
    const QString messageLog = setting(Settings::SMessageLog);
    registry.registerFactory<PortFactory>([messageFile, messageLog] {
        return std::make_shared<SimulatedSerialPortFactory>(messageFile, messageLog);
    });
    // The readiness answer is captured by value, and every controller this link factory builds
    // gives that answer.
    registry.registerFactory<InstrumentLinkFactory>([bReadyForDownload] {
        return std::make_shared<ChosenReadinessLinkFactory>(bReadyForDownload);
    });
}

QStringList SessionFixture::sentFiles() const
{
    QFile log(tempPath(QStringLiteral("simulator.log")));
    // No readable log means no file was received, so an empty list is returned.
    if (!log.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // A line ending in " RECEIVED FILE 3 instrument.cfg" yields "instrument.cfg": everything after
    // the number up to the end of the line is taken as the name.
    static const QRegularExpression fileLine(QStringLiteral(" RECEIVED FILE \\d+ (.*)$"));
    QStringList names;
    for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = fileLine.match(line);
        if (match.hasMatch())
            names.append(match.captured(1));
    }
    return names;
}

QString SessionFixture::writeFile(const QString &relativePath, const QByteArray &content) const
{
    const QString path = tempPath(relativePath);
    // Creates missing parent folders, so a path such as "a/b.lst" works. If the file cannot be
    // opened, nothing is written, but the path is still returned.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}
