// The serial port, the link, the system object and the store in this process, on a serial line
// (a pseudo-terminal) the tests' fake instrument writes FINISHED lines to at a steady pace of
// bytes, as a slow line does, while the operator's thread drains the line again and again, as the
// service mode's diagnostics Run does before it sends a program. Run by hand:
//
//   serial_drain_rounds [lines, 40] [rounds, 3] [ms between drains, 150; 0: one after another]
//                       [bytes a second, 960]
//
// A port that fails is opened again at once, as the operator would. Each round counts the lines
// sent, stored once, lost and stored twice, the port's failures, and the longest time the
// operator's thread waited on the line's thread (in a drain, an open or a close). The figures of
// a slow disk come with the journal's flush slowed (slow_journal_sync.cpp):
//
//   LD_PRELOAD=.../libslow_journal_sync.so serial_drain_rounds 2000 1 150 20000

#include "../BenchBrief.h"
#include "SerialBenchLab.h"
#include "components/ComError.h"
#include "support/SerialCable.h"

#include "../../tests/instrument/runner/RunnerSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QVariantMap>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace SerialBench;

namespace {

constexpr int ChunkBytes = 16;
constexpr qsizetype ShownCuts = 3;
// Once every line is written: how long the store may take to catch up before what is missing
// counts as lost.
constexpr qint64 SettlePatienceMs = 240000;
// Nothing more stored for this long: what is missing never reached the program.
constexpr qint64 QuietMs = 5000;

// The failures the link reports on the error channel.
class Reports final : public ISubscriber
{
public:
    bool OnPublisherEvent(qint32, const QVariant &vData) override
    {
        const QVariantMap data = vData.toMap();
        said.append(QStringLiteral("%1 %2")
                        .arg(data.value(QStringLiteral("Number")).toInt())
                        .arg(data.value(QStringLiteral("AdditionalString")).toString()));
        return true;
    }
    QStringList said;
};

// Writes the lines' bytes a few at a time at the pace of the line, on a thread of its own.
class PacedSender
{
public:
    PacedSender(FakeInstrument &instrument, const QStringList &lines, int bytesPerSecond)
    {
        QByteArray bytes;
        for (const QString &line : lines)
            bytes += line.toUtf8() + '\n';
        const auto period = std::chrono::microseconds(1000000LL * ChunkBytes / bytesPerSecond);
        m_thread = std::thread([&instrument, bytes, period, this] {
            Clock::time_point next = Clock::now();
            for (qsizetype at = 0; at < bytes.size() && !m_stop; at += ChunkBytes) {
                instrument.SendBytes(bytes.mid(at, ChunkBytes));
                next += period;
                std::this_thread::sleep_until(next);
            }
            m_done = true;
        });
    }
    ~PacedSender() { m_thread.join(); }
    bool Done() const { return m_done; }
    // The rest is not sent; a write under way ends once the line is read.
    void Stop() { m_stop = true; }

private:
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_done{false};
    std::thread m_thread;
};

void ReadAway(const QString &device, const PacedSender &sender)
{
    const int line = ::open(QFile::encodeName(device).constData(), O_RDONLY | O_NONBLOCK);
    char buffer[4096];
    while (!sender.Done()) {
        if (line < 0 || ::read(line, buffer, sizeof buffer) <= 0)
            QThread::msleep(5);
    }
    if (line >= 0)
        ::close(line);
}

struct Waits
{
    double longestMs = 0;
    qint64 calls = 0;
    qint64 reopened = 0;

    template <typename Call> void Time(Call call)
    {
        const Clock::time_point from = Clock::now();
        call();
        longestMs = std::max(longestMs, MsBetween(from, Clock::now()));
        ++calls;
    }
};

bool Reopen(InstrumentPort &port, Waits &waits)
{
    try {
        waits.Time([&] { port.Open(); });
        ++waits.reopened;
        return true;
    } catch (const ComError &error) {
        std::printf("    not opened again: %s\n", qPrintable(error.description()));
        return false;
    }
}

bool RunRound(Lab &lab, int round, int lines, int drainMs, int bytesPerSecond)
{
    SerialCable cable;
    if (!cable.Start()) {
        std::fprintf(stderr, "%s\n", qPrintable(cable.Failure()));
        return false;
    }
    const QStringList sent = lab.AddSamples(lines);
    RunnerSession session({{Settings::SimulationMode, QStringLiteral("False")}});
    Reports reports;
    session.error->Subscribe(ErrorChannelReportEvent, &reports);
    const auto port = session.CreatePort(PortKind::Serial);
    port->SetSettingA(1);
    port->SetSettingC(26);
    port->SetDeviceName(cable.ProgramEnd());
    port->SetBaudRate(9600);
    port->Open();
    session.Start(port);

    Waits waits;
    {
        PacedSender sender(cable.Instrument(), sent, bytesPerSecond);
        QElapsedTimer sinceDrain;
        sinceDrain.start();
        while (!sender.Done()) {
            // The operator opens a failed port again at once, and the drains go on.
            if (!port->IsOpen() && !Reopen(*port, waits)) {
                // Nobody reads the line any more: what the instrument is writing is read away.
                sender.Stop();
                ReadAway(cable.ProgramEnd(), sender);
                break;
            }
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (port->IsOpen() && sinceDrain.elapsed() >= drainMs) {
                waits.Time([&] { port->PrepareForRun(0); });
                sinceDrain.start();
            }
            if (drainMs > 0)
                QThread::msleep(1);
        }
    }
    // What was sent is all stored once the journal holds nothing and no sample is missing.
    QElapsedTimer settling;
    settling.start();
    const auto storedOfRound = [&] {
        const QMap<qint32, qint32> stored = lab.Stored();
        qint64 count = 0;
        for (const QString &line : sent)
            count += stored.contains(SampleOf(line)) ? 1 : 0;
        return count;
    };
    QElapsedTimer sinceStored;
    sinceStored.start();
    for (qint64 stored = storedOfRound(); stored < sent.size() || lab.Waiting() > 0;) {
        if (settling.elapsed() > SettlePatienceMs || sinceStored.elapsed() > QuietMs)
            break;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
        if (const qint64 now = storedOfRound(); now != stored) {
            stored = now;
            sinceStored.start();
        }
    }
    const bool wasOpen = port->IsOpen();
    waits.Time([&] { port->Close(); });
    cable.StopInstrument();

    std::vector<SentLine> counted;
    for (const QString &line : sent)
        counted.push_back({SampleOf(line), 0});
    const QByteArray what = QStringLiteral("round %1").arg(round + 1).toUtf8();
    const bool sound = Count(what.constData(), counted, lab.Stored(), 0);
    std::printf("  port %s at the end, opened again %lld times; %lld drains, opens and a close, "
                "the longest wait %.1f ms; %lld reports\n",
                wasOpen ? "open" : "CLOSED", static_cast<long long>(waits.reopened),
                static_cast<long long>(waits.calls - 1), waits.longestMs,
                static_cast<long long>(reports.said.size()));
    // Each reason the port failed for, with how often, and the first few lines the drains cut:
    // the rest are the same.
    QMap<QString, qint32> failures;
    qsizetype cut = 0;
    for (const QString &report : reports.said) {
        if (report.startsWith(QString::number(InstrumentLinkError::PortFailed)))
            ++failures[report];
        else if (cut++ < ShownCuts)
            std::printf("    %s\n", qPrintable(report.left(160)));
    }
    for (auto failure = failures.cbegin(); failure != failures.cend(); ++failure)
        std::printf("    %d times: %s\n", failure.value(), qPrintable(failure.key()));
    return sound && wasOpen && failures.isEmpty();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int lines = arguments.value(1, QString::number(BenchRounds(40, 10))).toInt();
    const int rounds = arguments.value(2, QString::number(BenchRounds(3, 1))).toInt();
    const int drainMs = arguments.value(3, QStringLiteral("150")).toInt();
    const int bytesPerSecond = arguments.value(4, QStringLiteral("960")).toInt();
    if (lines <= 0 || rounds <= 0 || drainMs < 0 || bytesPerSecond <= 0) {
        std::fprintf(stderr, "usage: serial_drain_rounds [lines] [rounds] [ms between drains] "
                             "[bytes a second]\n");
        return 2;
    }
    Lab lab;
    if (!lab.Prepare())
        return 1;
    std::printf("%d lines a round at %d bytes a second, a drain %s\n", lines, bytesPerSecond,
                drainMs > 0 ? qPrintable(QStringLiteral("every %1 ms").arg(drainMs))
                            : "after each, as fast as possible");
    bool sound = true;
    for (int round = 0; round < rounds; ++round)
        sound = RunRound(lab, round, lines, drainMs, bytesPerSecond) && sound;
    return sound ? 0 : 1;
}
