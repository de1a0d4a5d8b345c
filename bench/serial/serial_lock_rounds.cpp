// The program itself on a serial instrument (a pseudo-terminal), lines FINISHED every 50 ms,
// another program taking the database's write lock 1 s after the lines start and holding it. Run
// by hand, not by the tests (it takes minutes):
//
//   serial_lock_rounds [kill rounds, 20] [stop rounds, 5]
//
// Kill rounds: the program is killed (SIGKILL) at a random moment 0 to 20 s into the lock, then
// started again with the lock let go. Stop rounds: it is stopped by the system (SIGTERM) 1, 2, 3,
// 4 and 5 s into the lock; the time it takes to end is printed. A last start stores what the
// journal holds. Then every sample is counted in the database: each line written to the line at
// least 150 ms before its round's kill or stop must be stored once; none may be stored twice.

#include "../BenchBrief.h"
#include "SerialBenchLab.h"
#include "support/LockHolder.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>

using namespace SerialBench;

namespace {

constexpr std::chrono::milliseconds Period(50);
constexpr std::chrono::milliseconds LockAfter(1000);
constexpr double DueBeforeEndMs = 150;

struct Round
{
    const char *kind;
    int signal;
    double intoLockMs;
};

// One round: the program up, the lines going, the lock taken, the end at that moment into it.
// The lines sent, with how long before the end each was written; the time the end took.
std::optional<double> RunRound(Lab &lab, const Round &round, std::vector<SentLine> &sent)
{
    const QStringList toSend =
        lab.AddSamples(int((LockAfter.count() + round.intoLockMs + 2000) / Period.count()));
    Instrument instrument;
    if (!instrument.Ready()) {
        std::fprintf(stderr, "no pseudo-terminal pair (is socat installed?)\n");
        return std::nullopt;
    }
    lab.UseDevice(instrument.ProgramEnd());
    Program program(lab);
    if (!program.WaitForSession()) {
        std::fprintf(stderr, "the session did not start\n");
        return std::nullopt;
    }
    instrument.StartSending(toSend, Period);
    std::this_thread::sleep_for(LockAfter);
    std::unique_ptr<LockHolder> lock = TakeLock(lab);
    const Clock::time_point locked = Clock::now();
    std::this_thread::sleep_until(locked +
                                  std::chrono::microseconds(qint64(round.intoLockMs * 1000)));
    const Clock::time_point end = Clock::now();
    const std::optional<double> took = program.Stop(round.signal);
    const std::vector<std::pair<QString, Clock::time_point>> lines = instrument.StopSending();
    for (const auto &[line, at] : lines)
        sent.push_back({SampleOf(line), MsBetween(at, end)});
    const qsizetype waiting = lab.Waiting();
    lock.reset();
    std::printf("%s %5.1f s into the lock: %zu lines sent, %lld waiting in the journal, ended in "
                "%s ms\n",
                round.kind, round.intoLockMs / 1000, lines.size(), static_cast<long long>(waiting),
                took ? qPrintable(QString::number(*took, 'f', 0)) : "(did not end)");
    std::fflush(stdout);
    return took;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int killRounds = argc > 1 ? std::atoi(argv[1]) : BenchRounds(20, 1);
    const int stopRounds = argc > 2 ? std::atoi(argv[2]) : BenchRounds(5, 1);
    Lab lab;
    if (!lab.Prepare())
        return 1;
    const quint32 seed = std::random_device()();
    std::printf("seed %u\n", seed);
    QRandomGenerator random(seed);

    std::vector<SentLine> killed;
    for (int n = 0; n < killRounds; ++n) {
        if (!RunRound(lab, {"kill -9", SIGKILL, random.bounded(20000.0)}, killed))
            return 1;
    }
    std::vector<SentLine> stopped;
    std::vector<double> stopTimes;
    for (int n = 0; n < stopRounds; ++n) {
        const std::optional<double> took =
            RunRound(lab, {"SIGTERM", SIGTERM, 1000.0 * (1 + n % 5)}, stopped);
        if (!took)
            return 1;
        stopTimes.push_back(*took);
    }
    if (!StoreWhatWaits(lab)) {
        std::fprintf(stderr, "the last start did not store what the journal holds\n");
        return 1;
    }
    const QMap<qint32, qint32> stored = lab.Stored();
    bool sound = Count("kill -9 rounds", killed, stored, DueBeforeEndMs);
    if (!stopTimes.empty()) {
        sound = Count("SIGTERM rounds", stopped, stored, DueBeforeEndMs) && sound;
        std::printf("SIGTERM 1-5 s into the lock: ended after %.0f ms at most\n",
                    *std::max_element(stopTimes.begin(), stopTimes.end()));
    }
    return sound ? 0 : 1;
}
