// The program itself on a serial instrument (a pseudo-terminal), its data folder on a disk of its
// own of 8 MB (a tmpfs: run as root), lines FINISHED every 50 ms; 3 s after the lines start
// another file takes every free byte of the disk, and 5 s later the program is killed (SIGKILL)
// or stopped by the system (SIGTERM); the file is removed. Run by hand, not by the tests:
//
//   serial_full_disk_rounds [kill rounds, 3] [stop rounds, 3]
//
// "serial_full_disk_rounds 1 0" is a single short round. A last start stores what the journal
// holds. Then every sample is counted in the database: each line written to the line at least
// 150 ms before its round's end must be stored once; none may be stored twice.

#include "../BenchBrief.h"
#include "SerialBenchLab.h"
#include "support/SmallDisk.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>

using namespace SerialBench;

namespace {

constexpr qint64 DiskBytes = 8 * 1024 * 1024;
constexpr std::chrono::milliseconds Period(50);
constexpr std::chrono::milliseconds FillAfter(3000);
constexpr std::chrono::milliseconds EndAfterFill(5000);
constexpr double DueBeforeEndMs = 150;

// One round: the program up, the lines going, the disk filled, the end; the disk freed. False
// when the round could not be run.
bool RunRound(Lab &lab, const char *kind, int signal, std::vector<SentLine> &sent)
{
    const QStringList toSend =
        lab.AddSamples(int((FillAfter + EndAfterFill + std::chrono::milliseconds(2000)) / Period));
    Instrument instrument;
    if (!instrument.Ready()) {
        std::fprintf(stderr, "no pseudo-terminal pair (is socat installed?)\n");
        return false;
    }
    lab.UseDevice(instrument.ProgramEnd());
    Program program(lab);
    if (!program.WaitForSession()) {
        std::fprintf(stderr, "the session did not start\n");
        return false;
    }
    instrument.StartSending(toSend, Period);
    std::this_thread::sleep_for(FillAfter);
    const bool full = lab.Disk().Fill();
    std::this_thread::sleep_for(EndAfterFill);
    const Clock::time_point end = Clock::now();
    const std::optional<double> took = program.Stop(signal);
    const std::vector<std::pair<QString, Clock::time_point>> lines = instrument.StopSending();
    for (const auto &[line, at] : lines)
        sent.push_back({SampleOf(line), MsBetween(at, end)});
    const qsizetype waiting = lab.Waiting();
    lab.Disk().Free();
    std::printf("%s on a %s disk: %zu lines sent, %lld waiting in the journal, ended in %s ms\n",
                kind, full ? "full" : "NOT full", lines.size(), static_cast<long long>(waiting),
                took ? qPrintable(QString::number(*took, 'f', 0)) : "(did not end)");
    std::fflush(stdout);
    return took.has_value();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int killRounds = argc > 1 ? std::atoi(argv[1]) : BenchRounds(3, 1);
    const int stopRounds = argc > 2 ? std::atoi(argv[2]) : BenchRounds(3, 1);
    Lab lab;
    if (!lab.PrepareOnSmallDisk(DiskBytes))
        return 1;
    std::vector<SentLine> killed;
    for (int n = 0; n < killRounds; ++n) {
        if (!RunRound(lab, "kill -9", SIGKILL, killed))
            return 1;
    }
    std::vector<SentLine> stopped;
    for (int n = 0; n < stopRounds; ++n) {
        if (!RunRound(lab, "SIGTERM", SIGTERM, stopped))
            return 1;
    }
    if (!StoreWhatWaits(lab)) {
        std::fprintf(stderr, "the last start did not store what the journal holds\n");
        return 1;
    }
    const QMap<qint32, qint32> stored = lab.Stored();
    bool sound = true;
    if (!killed.empty())
        sound = Count("kill -9 rounds", killed, stored, DueBeforeEndMs) && sound;
    if (!stopped.empty())
        sound = Count("SIGTERM rounds", stopped, stored, DueBeforeEndMs) && sound;
    return sound ? 0 : 1;
}
