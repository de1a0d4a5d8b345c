#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "components/ComError.h"

class EventChannel;

// Errors raised by the instrument link and reported on its error channel.
namespace InstrumentLinkError {
inline constexpr qint32 PortNotOpened = AppErrorNumber(30976);
// The port failed while open (reported on the error channel).
inline constexpr qint32 PortFailed = AppErrorNumber(30977);
// A message from the instrument that the link does not know (reported on the error channel).
inline constexpr qint32 MessageNotUnderstood = AppErrorNumber(30978);
inline constexpr qint32 NoAnswer = AppErrorNumber(30979);
inline constexpr qint32 FileNotReadable = AppErrorNumber(30980);
// A fault the instrument reported with ERROR (reported on the error channel).
inline constexpr qint32 InstrumentFault = AppErrorNumber(30981);
// A call that needs a port made before SetPort, or after Close.
inline constexpr qint32 NoPort = AppErrorNumber(30982);
// A request made while another waits for the instrument's answer.
inline constexpr qint32 Busy = AppErrorNumber(30983);
inline constexpr qint32 InvalidSetting = AppErrorNumber(30984);
// An event: the simulated instrument runs entries again (PortEvent::EntriesRunAgain), reported
// on the error channel with their count and names.
inline constexpr qint32 EntriesRunAgain = AppErrorNumber(32256);
} // namespace InstrumentLinkError

// The error channel (channel 1) gets event 0 with a QVariantMap {"Number": qint32,
// "Source": QString, "AdditionalString": QString} from the controller and the system object.
inline constexpr qint32 ErrorChannelReportEvent = 0;

// Events on the link channel (channel 0), published by the controller and the file transfer.
//   1  a text line of the running service program        QString
//   2  the instrument started a service program           QString, the program's name
//   3  the instrument stopped a service program early     QString, the program's name
//   4  a service program finished                         QString, the program's name
//   5  file-transfer progress                             qint32 percent, 0 first, 100 last
//   6  a status message for the system object             QString, the message line
//   7  the instrument reported a fault                    QVariantMap {"Code": qint32,
//                                                          "Text": QString}
namespace LinkEvent {
inline constexpr qint32 ServiceText = 1;
inline constexpr qint32 ServiceProgramStarted = 2;
inline constexpr qint32 ServiceProgramStopped = 3;
inline constexpr qint32 ServiceProgramDone = 4;
inline constexpr qint32 TransferProgress = 5;
inline constexpr qint32 InstrumentStatus = 6;
inline constexpr qint32 InstrumentFault = 7;
} // namespace LinkEvent

// Events a port publishes on its own channel (channel 3).
namespace PortEvent {
// One line from the instrument, without its line end: QString.
inline constexpr qint32 LineReceived = 1;
// The port failed and closed: QString, the reason.
inline constexpr qint32 Failure = 2;
// The port dropped a line that cannot be a message (not UTF-8 text, or longer than any
// message): QString, the report naming what was dropped and from where. The port stays open.
inline constexpr qint32 LineDropped = 3;
// The simulated instrument runs again from the beginning the worklist entries it had started
// and not finished: QStringList of the entries, each named by kind, cup and accession (or
// control, or the adjustor's test), as "patient cup 40 AB12".
inline constexpr qint32 EntriesRunAgain = 4;
} // namespace PortEvent

// Kinds for PortFactory::CreatePort.
namespace PortKind {
inline constexpr qint32 Serial = 0;
inline constexpr qint32 Simulator = 1;
} // namespace PortKind

// The line to the instrument: a serial port, or a simulator that replays a message file.
// resources/simulator/FORMAT.md describes the message file and the wire protocol.
class InstrumentPort
{
public:
    virtual ~InstrumentPort() = default;

    // Serial port only: flow control, 0 none, 1 software (XON/XOFF), 2 hardware (RTS/CTS).
    virtual qint32 SettingA() const = 0;
    virtual void SetSettingA(qint32 nValue) = 0;
    // How many times a data block the instrument refused is sent again (0..10).
    virtual qint32 SettingB() const = 0;
    virtual void SetSettingB(qint32 nValue) = 0;
    // The end-of-file byte that closes a downloaded file (26, Ctrl-Z, by default). Line ends
    // (10, 13) are refused.
    virtual quint8 SettingC() const = 0;
    virtual void SetSettingC(quint8 nValue) = 0;

    // Simulator only: the message file it replays and the log of what it sent and received
    // (empty: no log).
    virtual QString MessageFile() const = 0;
    virtual void SetMessageFile(const QString &sPath) = 0;
    virtual QString MessageLog() const = 0;
    virtual void SetMessageLog(const QString &sPath) = 0;
    // Serial port only: the device ("/dev/ttyS0") and the baud rate (8 data bits, no parity,
    // one stop bit).
    virtual QString DeviceName() const = 0;
    virtual void SetDeviceName(const QString &sDevice) = 0;
    virtual qint32 BaudRate() const = 0;
    virtual void SetBaudRate(qint32 lBaud) = 0;

    // What the port is connected to, for error reports.
    virtual QString Description() const = 0;
    // Raises InstrumentLinkError::PortNotOpened with the reason.
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Lets up to nDrainMs pass for what was sent to leave, then drops what the instrument sent
    // before and has not yet been delivered, but for its finished samples and test statuses:
    // what has arrived is read first, and a line begun is completed, never cut. In order with
    // what is sent after; the caller need not wait for it.
    virtual void PrepareForRun(qint32 nDrainMs) = 0;
    // Sends one line; the port adds the line end. Raises InstrumentLinkError::NoPort when the
    // port is not open.
    virtual void Send(const QString &sLine) = 0;
    // The channel the port publishes on (PortEvent).
    virtual std::shared_ptr<EventChannel> Channel() const = 0;
};

class PortFactory
{
public:
    virtual ~PortFactory() = default;
    // nKind is a PortKind; another value raises InstrumentLinkError::InvalidSetting.
    virtual std::shared_ptr<InstrumentPort>
    CreatePort(qint32 nKind, std::shared_ptr<EventChannel> objChannel) = 0;
};

// Talks to the instrument over the port: answers to requests, service commands, and the
// routing of everything else the instrument sends (LinkEvent, on the link channel).
// Requests wait for the answer in a local event loop, so window events and other component
// events are handled meanwhile; a second request during the wait raises
// InstrumentLinkError::Busy.
class InstrumentController
{
public:
    virtual ~InstrumentController() = default;
    virtual void SetPort(std::shared_ptr<InstrumentPort> objPort) = 0;
    virtual void SetErrorChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    virtual void SetLinkChannel(std::shared_ptr<EventChannel> objChannel) = 0;
    // True when the instrument answers that it can take a download; False when it is busy or
    // does not answer within three seconds. Raises InstrumentLinkError::NoPort without a port.
    virtual bool ReadyForDownload() = 0;
    // Sends a service command ("PRIME R"); True when the instrument accepted it. No answer
    // raises InstrumentLinkError::NoAnswer.
    virtual bool SendCommand(const QString &sCommand) = 0;
    // Lets go of the port and the channels; the port itself stays open.
    virtual void Close() = 0;
};

// Sends files to the instrument over the controller's port.
class FileTransfer
{
public:
    virtual ~FileTransfer() = default;
    // Tells the instrument the transfer mode (0 download, 1 run, 2 service program running).
    // True when it accepted; before the controller has a port the mode is kept, sent when the
    // port is set, and the answer is True.
    virtual bool SetTransferMode(qint32 nMode) = 0;
    // Sends one file and returns when the transfer has ended: True when the instrument took it
    // whole, False when it refused it. Publishes LinkEvent::TransferProgress with the percent
    // meanwhile. Raises InstrumentLinkError::FileNotReadable, NoPort, NoAnswer, PortFailed or
    // Busy.
    virtual bool TransferFile(const QString &sFilePath) = 0;
};

// One factory makes one link: its controller and file transfer share the port and channels.
class InstrumentLinkFactory
{
public:
    virtual ~InstrumentLinkFactory() = default;
    virtual std::shared_ptr<InstrumentController> GetController() = 0;
    virtual std::shared_ptr<FileTransfer> GetFileTransfer() = 0;
};
