#pragma once

#include <QString>
#include <memory>

// Holds the serial line's own thread as it flushes a line to the journal of received lines, until
// the test lets it go: while it is held it reads nothing more of the line, so that what the
// instrument sends meanwhile waits unread in the system, and a drain or a close asked meanwhile
// runs before the line is read again (work queued for the thread goes before the line's next
// bytes). The test's own thread is never held. It stands in for the disk's faults
// (FileSync::Inject) while it lives, and fails no flush.
class LineThreadHold
{
public:
    explicit LineThreadHold(const QString &journalPath);
    // Lets the thread go and holds it no more.
    ~LineThreadHold();
    LineThreadHold(const LineThreadHold &) = delete;
    LineThreadHold &operator=(const LineThreadHold &) = delete;

    // Waits, bounded and without handling the test thread's events, until the line's thread is
    // held at its nth flush (counted from 1); false when it did not come to that in time.
    bool WaitHeld(int nth, int timeoutMs = 30000);
    // The thread held goes on, to be held again at its next flush.
    void LetGo();
    // The thread held goes on, and none is held again.
    void Stop();
    // From now on each flush leaves errno on the flushing thread as the last call to fail there
    // would: what a report that carries the thread's errno says then.
    void LeaveErrno(int error);

private:
    struct State;
    // Shared with the hook on the flushes, which a flushing thread may still run a moment after
    // the hold has ended.
    std::shared_ptr<State> m_state;
};
