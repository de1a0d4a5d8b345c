/*
 * Sets up the serial lab in a temporary folder, optionally with a small disk under it, adds
 * patient entries with their FINISHED lines, and reads back how many Samples rows each sample id
 * has. Program starts the logged-in program, with its error log one level above the data folder,
 * and times how long a signal takes to stop it. Instrument writes lines from a worker thread at a
 * fixed period and records, under a mutex, when each write ended; that record is handed over only
 * after the thread is joined. StoreWhatWaits starts the program once more and waits up to two
 * minutes for the journal to empty. Count judges the lines sent against what was stored.
 */
#include "SerialBenchLab.h"

#include "platform/store/SqlQuery.h"
#include "support/LockHolder.h"
#include "support/RunSamples.h"
#include "support/SerialCable.h"
#include "support/SmallDisk.h"

#include <QElapsedTimer>
#include <csignal>
#include <cstdio>

namespace SerialBench {

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

Lab::Lab() = default;

Lab::~Lab() = default;

bool Lab::PrepareOnSmallDisk(qint64 bytes)
{
    // The small disk is made under the root before Prepare runs; a non-empty Failure means it
    // could not be made, and Prepare is then not attempted.
    m_disk = std::make_unique<SmallDisk>(m_root.path() + QStringLiteral("/data"), bytes);
    if (!m_disk->Failure().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(m_disk->Failure()));
        return false;
    }
    return Prepare();
}

bool Lab::Prepare()
{
    if (!m_root.isValid())
        return false;
    const QString failure = SerialLab::Prepare(m_root.path());
    if (!failure.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(failure));
    return failure.isEmpty();
}

QStringList Lab::AddSamples(int count)
{
    QStringList lines;
    for (int n = 0; n < count; ++n, ++m_nextSample) {
        // Cups cycle through 1 to 999 and are never 0; sample 10001 gives 1 + 10001 % 999 = 12.
        const qint16 cup = static_cast<qint16>(1 + m_nextSample % 999);
        const QString accession = QStringLiteral("S%1").arg(m_nextSample);
        const qint32 entry = RunSamples::AddPatient(cup, accession);
        lines.append(RunSamples::FinishedTshLine(m_nextSample, entry, cup, accession,
                                                 QStringLiteral("2026-12-14T10:15:00"), KitLot()));
    }
    return lines;
}

QMap<qint32, qint32> Lab::Stored() const
{
    QMap<qint32, qint32> stored;
    // One row per stored sample id with its row count, so a count above 1 means a sample stored
    // twice; ids never stored are absent and read as 0 in Count.
    SqlQuery query(OpenDatabase(), QStringLiteral("SELECT Samples_SampleID, COUNT(*) FROM Samples"
                                                  " GROUP BY Samples_SampleID"));
    query.exec();
    while (query.next())
        stored.insert(query.value<qint32>(0), query.value<qint32>(1));
    query.finish();
    return stored;
}

qint32 SampleOf(const QString &line)
{
    // The second space-separated field, so "FINISHED 10001 ..." gives 10001; a line without one
    // gives 0.
    return line.section(QLatin1Char(' '), 1, 1).toInt();
}

Program::Program(const Lab &lab)
    : m_run(lab.DataFolder() + QStringLiteral("/../program-errors.log"))
{}

bool Program::WaitForSession()
{
    return !m_run.waitForSession().isEmpty();
}

std::optional<double> Program::Stop(int signal)
{
    const Clock::time_point sent = Clock::now();
    if (!m_run.stop(signal))
        return std::nullopt;
    return MsBetween(sent, Clock::now());
}

Instrument::Instrument() : m_cable(std::make_unique<SerialCable>())
{
    m_ready = m_cable->Start();
}

Instrument::~Instrument()
{
    StopSending();
}

bool Instrument::Ready() const
{
    return m_ready;
}

QString Instrument::ProgramEnd() const
{
    return m_cable->ProgramEnd();
}

void Instrument::StartSending(const QStringList &lines, std::chrono::milliseconds period)
{
    m_stop = false;
    // The next send time is advanced by the period rather than measured from now, so line n stays
    // due n periods after the start however long Send took. m_stop is checked only before each
    // line.
    m_sender = std::thread([this, lines, period] {
        Clock::time_point next = Clock::now();
        for (const QString &line : lines) {
            if (m_stop)
                return;
            m_cable->Instrument().Send(line);
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_sent.emplace_back(line, Clock::now());
            }
            next += period;
            std::this_thread::sleep_until(next);
        }
    });
}

std::vector<std::pair<QString, Clock::time_point>> Instrument::FinishSending()
{
    if (m_sender.joinable())
        m_sender.join();
    const std::lock_guard<std::mutex> lock(m_mutex);
    // Leaves m_sent empty, so a later StopSending, such as the destructor's, returns only lines
    // not yet handed over.
    return std::exchange(m_sent, {});
}

std::vector<std::pair<QString, Clock::time_point>> Instrument::StopSending()
{
    // The destructor relies on this join to end the thread before m_cable is destroyed.
    m_stop = true;
    return FinishSending();
}

std::unique_ptr<LockHolder> TakeLock(const Lab &lab)
{
    return std::make_unique<LockHolder>(lab.DatabasePath());
}

bool StoreWhatWaits(Lab &lab)
{
    Instrument instrument;
    lab.UseDevice(instrument.ProgramEnd());
    Program program(lab);
    if (!instrument.Ready() || !program.WaitForSession())
        return false;
    QElapsedTimer waited;
    waited.start();
    // Polls every 100 ms for at most 120 s; success needs both a stop that ended and an empty
    // journal.
    while (lab.Waiting() > 0 && waited.elapsed() < 120000)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return program.Stop(SIGTERM).has_value() && lab.Waiting() == 0;
}

bool Count(const char *what, const std::vector<SentLine> &sent, const QMap<qint32, qint32> &stored,
           double dueBeforeEndMs)
{
    qint64 due = 0, once = 0, lost = 0, doubled = 0, lostLate = 0;
    for (const SentLine &line : sent) {
        const qint32 times = stored.value(line.sample);
        // Lines written less than dueBeforeEndMs before the end may go unstored without failing
        // and are counted as lostLate. A line stored twice fails whether due or not.
        const bool isDue = line.msBeforeEnd >= dueBeforeEndMs;
        due += isDue ? 1 : 0;
        once += times == 1 ? 1 : 0;
        doubled += times > 1 ? 1 : 0;
        lost += isDue && times == 0 ? 1 : 0;
        lostLate += !isDue && times == 0 ? 1 : 0;
    }
    std::printf("%s: %zu sent, %lld of them at least %.0f ms before the end; %lld stored once, "
                "%lld lost of those due, %lld stored twice; %lld of the last lines before an end "
                "not stored\n",
                what, sent.size(), static_cast<long long>(due), dueBeforeEndMs,
                static_cast<long long>(once), static_cast<long long>(lost),
                static_cast<long long>(doubled), static_cast<long long>(lostLate));
    return lost == 0 && doubled == 0;
}

} // namespace SerialBench
