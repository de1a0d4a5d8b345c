#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// A check of a database file that reads every page, run on a worker thread while the program
// goes on with the file open. Nobody waits for it: until its verdict a write is held back as one
// under another program's lock is, and a file that fails it is never written. It begins when it
// is started, so that its reads need not compete with the start for the disk and a core.
class WholeFileCheck
{
public:
    // One read of every page: the refusal of the file for the operator, empty when it passed;
    // nothing when another connection kept the file from being read, which is no fault of the
    // file: it is read again a while later.
    using Read = std::function<std::optional<QString>()>;

    enum class Verdict { Pending, Passed, Refused };

    // Once started, runs `read` on a worker thread until it gives a verdict, `againAfter` between
    // two reads. `told`, when given, gets the verdict on the thread of the application object once
    // it is known. A read that raises refuses the file: a file nobody could check is not written.
    WholeFileCheck(Read read, std::function<void(const QString &)> told,
                   std::chrono::milliseconds againAfter = std::chrono::seconds(1));
    // Reads no more and waits for the read under way; one never started gives no verdict.
    ~WholeFileCheck();
    WholeFileCheck(const WholeFileCheck &) = delete;
    WholeFileCheck &operator=(const WholeFileCheck &) = delete;

    // Begins the reads; a second call does nothing.
    void start();

    // Never waits and never raises: SQLite asks it as a write commits.
    Verdict verdict() const noexcept { return m_verdict.load(); }
    // The refusal once refused, else empty.
    QString refusal() const;

private:
    void run();

    const Read m_read;
    const std::function<void(const QString &)> m_told;
    const std::chrono::milliseconds m_againAfter;
    std::atomic<Verdict> m_verdict{Verdict::Pending};
    mutable std::mutex m_guard;
    std::condition_variable m_woken;
    bool m_stopping = false;
    QString m_refusal;
    std::thread m_worker;
};
