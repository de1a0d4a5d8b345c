/*
 * Holds the serial line's thread mid-flush through a fault hook given to FileSync. Each flush of
 * the journal path on a thread other than the test's is counted from 1. It then waits until LetGo
 * has been called as often, Stop ends holding, or 120 seconds pass. WaitHeld lets the test wait
 * for the nth such flush. The hook never reports a failure; it only sets errno once LeaveErrno has
 * asked for it.
 */
#include "LineThreadHold.h"

#include "components/FileSync.h"

#include <QFileInfo>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// A held thread goes on by itself after this long, so that a test that fails while it holds one
// still ends.
constexpr auto LongestHold = std::chrono::seconds(120);

} // namespace

struct LineThreadHold::State
{
    QString journalPath;
    std::thread::id testThread = std::this_thread::get_id();
    std::mutex mutex;
    std::condition_variable changed;
    int flushes = 0;
    int letGo = 0;
    bool holding = true;
    int errorLeft = 0;

    // Asked before each flush, on the flushing thread: the flush never fails.
    bool Flushing(const QString &path)
    {
        if (std::this_thread::get_id() == testThread || QFileInfo(path) != QFileInfo(journalPath))
            return false;
        std::unique_lock<std::mutex> lock(mutex);
        const int flush = ++flushes;
        changed.notify_all();
        // After two LetGo calls, flushes 1 and 2 pass and flush 3 waits. Counting keeps a LetGo
        // made before its flush arrives from being lost.
        changed.wait_for(lock, LongestHold, [this, flush] { return !holding || letGo >= flush; });
        if (errorLeft != 0)
            errno = errorLeft;
        return false;
    }
};

LineThreadHold::LineThreadHold(const QString &journalPath) : m_state(std::make_shared<State>())
{
    m_state->journalPath = journalPath;
    FileSync::Faults faults;
    faults.flushFails = [state = m_state](const QString &path) {
        return state->Flushing(path);
    };
    FileSync::Inject(std::move(faults));
}

LineThreadHold::~LineThreadHold()
{
    // The hook is removed before Stop, so no new flush is caught while one already waiting is
    // released.
    FileSync::Inject({});
    Stop();
}

bool LineThreadHold::WaitHeld(int nth, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_state->mutex);
    return m_state->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [this, nth] { return m_state->flushes >= nth; });
}

void LineThreadHold::LetGo()
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    ++m_state->letGo;
    m_state->changed.notify_all();
}

void LineThreadHold::Stop()
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->holding = false;
    m_state->changed.notify_all();
}

void LineThreadHold::LeaveErrno(int error)
{
    const std::lock_guard<std::mutex> lock(m_state->mutex);
    m_state->errorLeft = error;
}
