/*
 * Builds the link to the instrument and downloads files over it. SetupIPComponent gets the
 * controller and file transfer, opens the port once per session and hands the controller the port,
 * the error channel and a link channel. FilesDownload reads a file list chosen by mode, transfers
 * each listed file in order, then the one configuration file matching a pattern. TransferFile
 * shows a progress screen and subscribes a progress monitor on the link channel for the length of
 * one transfer, so it needs SetupIPComponent to have set g_objFileTransfer and g_objLinkChannel. A
 * ComError is reported through ReportError and turned into a false result.
 */
#include "core/modMain.h"
#include "core/modMainInternal.h"

#include "components/ComponentRegistry.h"
#include "components/EventChannel.h"
#include "components/InstrumentLink.h"
#include "components/OutsideText.h"
#include "components/Session.h"
#include "components/StringTable.h"
#include "core/ProgressMonitorSub.h"
#include "core/frmProgress.h"
#include "platform/controls/DefaultInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

namespace {

constexpr quint8 EndOfFileByte = 26;
constexpr qint32 PortChannelNumber = 3;
constexpr qint32 LinkChannelNumber = 0;
constexpr qint32 DownloadMode = 0;
constexpr qint32 TitleSuffixText = 2;

// The serial line as the settings name it.
void ApplySerialSettings(InstrumentPort &port, const Registry &registry)
{
    const QString device = registry.Get(Settings::SerialDevice).trimmed();
    if (device.isEmpty())
        RaiseInvalidSetting(Settings::SerialDevice, device,
                            QStringLiteral("it must name the serial device of the instrument"));
    const std::optional<qint32> baud = registry.GetInteger(Settings::SerialBaudRate);
    if (!baud || *baud <= 0)
        RaiseInvalidSetting(Settings::SerialBaudRate, registry.Get(Settings::SerialBaudRate),
                            QStringLiteral("it must be a baud rate such as 9600"));
    port.SetDeviceName(device);
    port.SetBaudRate(*baud);
}

// The port of the session, opened; it is kept only once it is open, so a later set-up tries
// again.
std::shared_ptr<InstrumentPort> OpenPort(bool bSimulationMode, QString &sDescription)
{
    const auto channels = New<EventChannelFactory>();
    const auto portChannel = channels->GetChannel(PortChannelNumber, true, 60);
    const auto registry = New<Registry>();
    std::shared_ptr<InstrumentPort> port;
    if (bSimulationMode) {
        port = New<PortFactory>()->CreatePort(PortKind::Simulator, portChannel);
        port->SetMessageFile(registry->Get(Settings::SMessageFile));
        port->SetMessageLog(registry->Get(Settings::SMessageLog));
        port->SetSettingC(EndOfFileByte);
        port->Open();
    } else {
        port = New<PortFactory>()->CreatePort(PortKind::Serial, portChannel);
        port->SetSettingA(1);
        port->SetSettingC(EndOfFileByte);
        port->SetSettingB(0);
        ApplySerialSettings(*port, *registry);
        port->Open();
        sDescription = port->Description();
        Required(g_objFileTransfer, "the file transfer").SetTransferMode(DownloadMode);
    }
    return port;
}

// A listed path is taken from the list's own folder unless it is absolute, so that the list
// means the same files whatever the program's working folder.
QString ListedPath(const QString &sListPath, const QString &sLine)
{
    // For example, list "/cfg/list.txt" with line "fw/a.bin" gives "/cfg/fw/a.bin", while a line
    // "/data/b.bin" stays as it is.
    return QFileInfo(sLine).isAbsolute() ? sLine : QFileInfo(sListPath).dir().filePath(sLine);
}

// An empty path, a path that is not a file or a file that won't open all throw FileListMissing.
// Lines are read as UTF-8 and split on newlines, and a trailing carriage return is cut so lists
// with CRLF endings read the same. A final newline leaves an empty last line, which FilesDownload
// skips.
QStringList ReadFileList(const QString &sListPath)
{
    QFile list(sListPath);
    if (sListPath.isEmpty() || !QFileInfo(sListPath).isFile() || !list.open(QIODevice::ReadOnly))
        throw ComError(MainError::FileListMissing, QStringLiteral("TESSARYN"),
                       QStringLiteral("The file list \"%1\" does not exist.")
                           .arg(ShownOutsideText(sListPath)));
    QStringList lines = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

// The ordinary files (not hidden, not special) whose names match the pattern's last part.
QStringList ConfigFilesMatching(const QFileInfo &pattern)
{
    // An empty last part, such as an empty setting or one ending in a separator, yields no match.
    // The entries are listed in the pattern's folder, sorted by name, with case-sensitive
    // matching. Without Hidden or System in the filters, hidden and special files are left out,
    // and directories are left out by Files.
    if (pattern.fileName().isEmpty())
        return {};
    const QDir::Filters filters = QDir::Files | QDir::CaseSensitive;
    return QDir(pattern.path()).entryList({pattern.fileName()}, filters, QDir::Name);
}

void ShowProgressScreen(const QString &sFilePath)
{
    frmProgress &progress = DefaultInstance<frmProgress>();
    progress.Load();
    progress.setTitleText(sFilePath + QLatin1Char(' ') +
                          SessionStringTable().GetString(TitleSuffixText));
    progress.setBarValue(0);
    progress.Show();
}

void UnloadProgressScreen()
{
    frmProgress &progress = DefaultInstance<frmProgress>();
    if (progress.IsLoaded())
        progress.Unload();
}

} // namespace

// The controller and file transfer are fetched again on each call, but an already open g_objPort
// is reused. The inner braces release the factory right after. The link channel is fetched and
// handed over each time.
void SetupIPComponent(bool bSimulationMode)
{
    QString description;
    try {
        {
            const auto links = New<InstrumentLinkFactory>();
            g_objController = links->GetController();
            g_objFileTransfer = links->GetFileTransfer();
        }
        InstrumentController &controller = Required(g_objController, "the instrument controller");
        if (!g_objPort)
            g_objPort = OpenPort(bSimulationMode, description);
        controller.SetPort(g_objPort);
        controller.SetErrorChannel(g_objErrorChannel);
        g_objLinkChannel = New<EventChannelFactory>()->GetChannel(LinkChannelNumber, true, 60);
        controller.SetLinkChannel(g_objLinkChannel);
    } catch (const ComError &error) {
        // Once the real port is open, its description tells which line the failure concerns.
        ReportError(error.number(), MainTrail(QStringLiteral("SetupIPComponent"), error.source()),
                    description.isEmpty() ? FailureAddition(error) : description);
    }
}

bool FilesDownload(qint32 nMode)
{
    try {
        const bool standard = nMode == Session::StandardMode;
        const RegistrySetting &listSetting =
            standard ? Settings::StandardFileList : Settings::KestrinFileList;
        const QString listPath = New<Registry>()->Get(listSetting);
        // Files go in list order. A listed file that does not exist ends the whole download with
        // ListedFileMissing, after earlier files were sent. A failed transfer returns false at
        // once; TransferFile has already reported it. The configuration file goes only after every
        // listed file.
        for (const QString &line : ReadFileList(listPath)) {
            if (line.isEmpty())
                continue;
            const QString path = ListedPath(listPath, line);
            if (!QFileInfo(path).isFile())
                throw ComError(MainError::ListedFileMissing, QStringLiteral("TESSARYN"),
                               QStringLiteral("The file \"%1\" named in the file list \"%2\" "
                                              "does not exist.")
                                   .arg(ShownOutsideText(path), ShownOutsideText(listPath)));
            if (!TransferFile(path))
                return false;
        }
        return DownloadConfigFile();
    } catch (const ComError &error) {
        ReportError(error.number(), MainTrail(QStringLiteral("FilesDownload"), error.source()),
                    QString());
        return false;
    }
}

// Exactly one file must match the pattern: none throws NoConfigFile, and two or more throw
// SeveralConfigFiles with the count. The path sent is ConfigDir's value followed directly by the
// matched name with no separator added, e.g. "C:/cfg/" and "unit.ini" give "C:/cfg/unit.ini".
bool DownloadConfigFile()
{
    try {
        const auto registry = New<Registry>();
        const QFileInfo pattern(registry->Get(Settings::ConfigFile));
        const QStringList matches = ConfigFilesMatching(pattern);
        if (matches.isEmpty())
            throw ComError(MainError::NoConfigFile, QStringLiteral("TESSARYN"),
                           QStringLiteral("No file matches \"%1\".")
                               .arg(ShownOutsideText(pattern.filePath())));
        if (matches.size() > 1)
            throw ComError(MainError::SeveralConfigFiles, QStringLiteral("TESSARYN"),
                           QStringLiteral("%1 files match \"%2\".")
                               .arg(matches.size())
                               .arg(ShownOutsideText(pattern.filePath())));
        return TransferFile(registry->Get(Settings::ConfigDir) + matches.first());
    } catch (const ComError &error) {
        const QString trail = MainTrail(QStringLiteral("DownloadConfigFile"), error.source());
        ReportError(error.number(), trail, QString());
        return false;
    }
}

// The monitor is subscribed before the screen is shown, and the scope guard unsubscribes and
// unloads on return and on a thrown error alike. The result is the transfer's own.
bool TransferFile(const QString &sFilePath)
{
    try {
        // Held here: a handler run during the transfer may end the session.
        const std::shared_ptr<FileTransfer> transfer = g_objFileTransfer;
        const std::shared_ptr<EventChannel> channel = g_objLinkChannel;
        Required(transfer, "the file transfer");
        Required(channel, "the link channel");
        ProgressMonitorSub monitor;
        const qint32 cookie = channel->Subscribe(LinkEvent::TransferProgress, &monitor);
        // However the transfer ends, the screen and its subscriber go with it.
        const auto takeDown = qScopeGuard([&channel, cookie] {
            channel->Unsubscribe(LinkEvent::TransferProgress, cookie);
            UnloadProgressScreen();
        });
        ShowProgressScreen(sFilePath);
        return transfer->TransferFile(sFilePath);
    } catch (const ComError &error) {
        ReportError(error.number(), MainTrail(QStringLiteral("TransferFile"), error.source()),
                    QString());
        return false;
    }
}
