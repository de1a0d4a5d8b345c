#pragma once

#include "support/LoggedInRun.h"
#include "support/SerialLab.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class LockHolder;
class SerialCable;
class SmallDisk;

// What the measurements of the serial line share: a laboratory's settings and database in a
// folder of their own, as a first start makes them, with the serial line set; patient entries
// and the instrument's FINISHED line for each; the program itself, logged in, on a pseudo-terminal
// the instrument writes to; and another program's write lock on the database.
namespace SerialBench {

using Clock = std::chrono::steady_clock;

double MsBetween(Clock::time_point from, Clock::time_point to);

// The tests' serial lab in a temporary folder, and the worklist entries with their lines.
class Lab : public SerialLab
{
public:
    Lab();
    ~Lab();
    // False, with the reason on the error output, when the folders or database cannot be made.
    bool Prepare();
    // The same with the data folder on a small disk of its own (a tmpfs of that size: root).
    bool PrepareOnSmallDisk(qint64 bytes);
    // The small disk, once prepared on one.
    SmallDisk &Disk() { return *m_disk; }
    // Adds count patient entries and gives their FINISHED lines, sample ids going on from the
    // last ones.
    QStringList AddSamples(int count);
    // How many times each sample id is stored.
    QMap<qint32, qint32> Stored() const;

private:
    QTemporaryDir m_root;
    std::unique_ptr<SmallDisk> m_disk;
    qint32 m_nextSample = 10001;
};

// A line the instrument sent in a round, and how long before the round's end it was written.
struct SentLine
{
    qint32 sample = 0;
    double msBeforeEnd = 0;
};

// Prints how the lines sent fared: each written at least dueBeforeEndMs before its round's end
// must be stored once, none twice. False when one of those due was lost or one was stored twice.
bool Count(const char *what, const std::vector<SentLine> &sent, const QMap<qint32, qint32> &stored,
           double dueBeforeEndMs);

// The sample id of a FINISHED line.
qint32 SampleOf(const QString &line);

// The program, logged in, on the lab's folders, its error output kept beside them.
class Program
{
public:
    explicit Program(const Lab &lab);
    // True once the session is up.
    bool WaitForSession();
    // Sends the signal and waits for the end; the time it took, or nothing when it did not end.
    std::optional<double> Stop(int signal);

private:
    LoggedInRun m_run;
};

// The instrument end of a pseudo-terminal pair, sending lines at a steady pace on a thread of its
// own and keeping when each line's last byte was written.
class Instrument
{
public:
    Instrument();
    ~Instrument();
    bool Ready() const;
    QString ProgramEnd() const;
    void StartSending(const QStringList &lines, std::chrono::milliseconds period);
    // Waits until every line is sent; the lines sent, each with the moment its write ended.
    std::vector<std::pair<QString, Clock::time_point>> FinishSending();
    // Stops sending; the lines sent so far, as FinishSending gives them.
    std::vector<std::pair<QString, Clock::time_point>> StopSending();

private:
    std::unique_ptr<SerialCable> m_cable;
    bool m_ready = false;
    std::thread m_sender;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::vector<std::pair<QString, Clock::time_point>> m_sent;
};

// Another program's connection holding the database's write lock while it lives.
std::unique_ptr<LockHolder> TakeLock(const Lab &lab);

// A last start stores what the journal holds; then it is stopped. False when it did not.
bool StoreWhatWaits(Lab &lab);

} // namespace SerialBench
