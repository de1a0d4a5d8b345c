// How long a line from the instrument takes from its last byte on the line to its record in the
// journal of received lines, in the program itself, logged in, on a serial line (a
// pseudo-terminal): 100 FINISHED lines 50 ms apart, first with the database free, then while
// another program holds its write lock. The aim: at most 50 ms for the worst line either way.
// Run by hand:
//
//   journal_latency_bench [lines per phase, 100]
//
// The record is seen as it reaches the file (a watch on the data folder); the append flushes it
// to the disk before the line is handed on, and that flush's own time on this disk is measured
// apart and printed last. With the database free a record can come and go (its sample stored, the
// journal emptied) before the watch reads the file: such a line is counted apart, as stored with
// its time not measured, for the program journals every line before it stores it. A line neither
// seen nor stored is not seen, and fails the run.

#include "../BenchBrief.h"
#include "SerialBenchLab.h"
#include "platform/instrument/ReceivedJournal.h"
#include "support/LockHolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <functional>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

using namespace SerialBench;

namespace {

constexpr std::chrono::milliseconds Period(50);
// How long the last lines' records may take to show once every line is written: far beyond the
// aim, so that a record this late counts as not seen rather than as a measured time.
constexpr std::chrono::seconds RecordPatience(10);
// How often the database is asked which samples it holds while lines are still unaccounted for.
constexpr std::chrono::milliseconds StoredRecheck(100);

// Notes the moment each sample's record first shows in the journal.
class JournalWatch
{
public:
    explicit JournalWatch(const Lab &lab)
        : m_path(lab.JournalPath()), m_name(QFile::encodeName(QFileInfo(m_path).fileName()))
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        inotify_add_watch(m_fd, QFile::encodeName(lab.DataFolder()).constData(),
                          IN_MODIFY | IN_CREATE);
        m_thread = std::thread([this] { Run(); });
    }
    ~JournalWatch()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }
    std::optional<Clock::time_point> SeenAt(qint32 sample)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_seen.constFind(sample);
        return found == m_seen.cend() ? std::nullopt : std::optional(*found);
    }
    // Waits until the condition holds, asking again at each change of the journal, or until the
    // deadline; false when it never held.
    bool WaitUntil(const std::function<bool()> &condition, Clock::time_point deadline)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_until(lock, deadline, condition);
    }
    // The same for every sample's record to have shown.
    bool WaitForAll(const QList<qint32> &samples, Clock::time_point deadline)
    {
        return WaitUntil(
            [&] {
                return std::all_of(samples.cbegin(), samples.cend(),
                                   [this](qint32 sample) { return m_seen.contains(sample); });
            },
            deadline);
    }

private:
    void Run()
    {
        while (!m_stop) {
            pollfd ready{m_fd, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0)
                continue;
            const Clock::time_point now = Clock::now();
            // The database beside the journal is written at each store: reading the journal then
            // would only delay the next read, in which a record may be gone already.
            if (!JournalChanged())
                continue;
            QFile file(m_path);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> records = HeldBytes(file).split('\n');
            const std::lock_guard<std::mutex> lock(m_mutex);
            for (const QByteArray &record : records) {
                const QList<QByteArray> fields = record.split('\t');
                // The first sight counts: a waiting record stays in the file.
                if (fields.value(0) != "W" || !fields.value(2).startsWith("FINISHED "))
                    continue;
                const qint32 sample = fields[2].split(' ').value(1).toInt();
                if (!m_seen.contains(sample))
                    m_seen.insert(sample, now);
            }
            m_changed.notify_all();
        }
    }

    // The records at the file's start, up to the zeros of the room set aside after them (or of a
    // record cleared), or all of them where no room follows (it was spent, or a journal keeps
    // none): the room, some megabytes, is not read each time.
    static QByteArray HeldBytes(QFile &file)
    {
        constexpr qint64 Chunk = 64 * 1024;
        QByteArray bytes;
        while (!file.atEnd() && !bytes.contains('\0'))
            bytes += file.read(Chunk);
        const qsizetype zero = bytes.indexOf('\0');
        return zero < 0 ? bytes : bytes.left(zero);
    }

    // Reads the events waiting; whether one is the journal's.
    bool JournalChanged() const
    {
        bool changed = false;
        alignas(inotify_event) char events[4096];
        ssize_t size = 0;
        while ((size = ::read(m_fd, events, sizeof events)) > 0) {
            for (ssize_t at = 0; at < size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(events + at);
                changed = changed || (event->len > 0 && m_name == event->name);
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return changed;
    }

    QString m_path;
    QByteArray m_name;
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<qint32, Clock::time_point> m_seen;
};

void Print(const char *phase, std::vector<double> latencies)
{
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) {
        std::printf("%s: no record seen\n", phase);
        return;
    }
    const auto at = [&](double share) {
        return latencies[std::min(latencies.size() - 1, size_t(share * latencies.size()))];
    };
    std::printf("%s: %zu lines, last byte to journal record: median %.1f ms, 95th %.1f ms, "
                "worst %.1f ms\n",
                phase, latencies.size(), at(0.5), at(0.95), latencies.back());
}

// Waits until the record of every sample was seen or the sample is stored, or until the
// patience runs out; how many times each sample is stored then.
QMap<qint32, qint32> WaitForRecordsOrStore(const Lab &lab, JournalWatch &watch,
                                           const QList<qint32> &samples)
{
    const Clock::time_point deadline = Clock::now() + RecordPatience;
    while (true) {
        const QMap<qint32, qint32> stored = lab.Stored();
        QList<qint32> left;
        for (const qint32 sample : samples) {
            if (!stored.contains(sample) && !watch.SeenAt(sample))
                left.append(sample);
        }
        if (left.isEmpty() || Clock::now() >= deadline)
            return stored;
        watch.WaitForAll(left, std::min(deadline, Clock::now() + StoredRecheck));
    }
}

// Prints the phase's figures; the number of lines not seen.
qsizetype Measure(const char *phase, const Lab &lab, Instrument &instrument, JournalWatch &watch,
                  const QStringList &lines)
{
    instrument.StartSending(lines, Period);
    const std::vector<std::pair<QString, Clock::time_point>> sent = instrument.FinishSending();
    QList<qint32> samples;
    for (const auto &[line, sentAt] : sent)
        samples.append(SampleOf(line));
    const QMap<qint32, qint32> stored = WaitForRecordsOrStore(lab, watch, samples);
    std::vector<double> latencies;
    qsizetype gone = 0;
    qsizetype missed = 0;
    for (const auto &[line, sentAt] : sent) {
        if (const std::optional<Clock::time_point> seen = watch.SeenAt(SampleOf(line)))
            latencies.push_back(MsBetween(sentAt, *seen));
        else if (stored.contains(SampleOf(line)))
            ++gone;
        else
            ++missed;
    }
    Print(phase, latencies);
    std::printf("  %lld stored and gone from the journal before the watch read it (time not "
                "measured); %lld not seen\n",
                static_cast<long long>(gone), static_cast<long long>(missed));
    return missed;
}

// What the append's flush to the disk costs on the disk of the data folder.
void MeasureFlush(const Lab &lab)
{
    ReceivedJournal journal(lab.DataFolder() + QStringLiteral("/flush-probe.journal"));
    std::vector<double> times;
    QString problem;
    for (int n = 0; n < BenchRounds(200, 10); ++n) {
        const Clock::time_point start = Clock::now();
        journal.Append(QStringLiteral("FINISHED %1 KIND=1 ENTRY=1 CUP=1").arg(n), &problem);
        times.push_back(MsBetween(start, Clock::now()));
    }
    Print("append with its flush to the disk, alone", times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : BenchRounds(100, 5);
    Lab lab;
    if (!lab.Prepare())
        return 1;
    const QStringList free = lab.AddSamples(count);
    const QStringList locked = lab.AddSamples(count);
    Instrument instrument;
    if (!instrument.Ready()) {
        std::fprintf(stderr, "no pseudo-terminal pair (is socat installed?)\n");
        return 1;
    }
    lab.UseDevice(instrument.ProgramEnd());
    Program program(lab);
    if (!program.WaitForSession()) {
        std::fprintf(stderr, "the session did not start\n");
        return 1;
    }
    JournalWatch watch(lab);
    qsizetype missed = Measure("database free", lab, instrument, watch, free);
    // Only the lines sent under the lock are to wait behind it, not the last ones stored before.
    if (!watch.WaitUntil([&] { return lab.Waiting() == 0; }, Clock::now() + RecordPatience))
        std::fprintf(stderr, "%lld lines sent before the lock still wait\n",
                     static_cast<long long>(lab.Waiting()));
    {
        std::unique_ptr<LockHolder> lock = TakeLock(lab);
        missed += Measure("another program holds the lock", lab, instrument, watch, locked);
        const std::optional<double> took = program.Stop(SIGTERM);
        std::printf("stopped (SIGTERM) with %lld lines waiting: ended after %s ms\n",
                    static_cast<long long>(lab.Waiting()),
                    took ? qPrintable(QString::number(*took, 'f', 0)) : "(did not end)");
    }
    MeasureFlush(lab);
    return missed == 0 ? 0 : 1;
}
