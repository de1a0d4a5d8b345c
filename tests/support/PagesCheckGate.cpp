/*
 * The gate's state lives in globals guarded by one mutex, so only one gate can work at a time. The
 * constructor closes the gate and registers an auto-extension. That extension gives each
 * connection opened afterwards an authorizer, which parks read-only page checks in WaitForTheGate.
 * Open, the deadline or the named file lets them through. The destructor opens the gate before
 * cancelling the extension.
 */
#include "PagesCheckGate.h"

#include <QFile>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>

namespace {

std::mutex g_guard;
std::condition_variable g_opened;
// Open by default, so connections that kept the authorizer after a gate is gone pass straight
// through.
bool g_open = true;
QString g_openedBy;
std::chrono::steady_clock::time_point g_openAt;
std::atomic<int> g_waiting{0};

bool Opened()
{
    // With no file named, only Open or the deadline opens the gate.
    return g_open || std::chrono::steady_clock::now() >= g_openAt ||
           (!g_openedBy.isEmpty() && QFile::exists(g_openedBy));
}

void WaitForTheGate()
{
    std::unique_lock<std::mutex> lock(g_guard);
    ++g_waiting;
    // Waits in 20 ms slices because the deadline and the file appear without any notify; the loop
    // also absorbs spurious wakeups.
    while (!Opened())
        g_opened.wait_for(lock, std::chrono::milliseconds(20));
    --g_waiting;
}

// SQLite asks it as it prepares each statement of a connection opened while the gate lives. The
// connections that write check pages too, as they add a column that may not be empty: those go
// on.
int HoldPageChecks(void *connection, int action, const char *pragma, const char *, const char *,
                   const char *)
{
    // sqlite3_db_readonly returns 1 only for a read-only main database (0 read-write, -1 unknown),
    // so only those wait.
    if (action == SQLITE_PRAGMA && pragma &&
        (sqlite3_stricmp(pragma, "quick_check") == 0 ||
         sqlite3_stricmp(pragma, "integrity_check") == 0) &&
        sqlite3_db_readonly(static_cast<sqlite3 *>(connection), "main") == 1)
        WaitForTheGate();
    // Never denies a statement; it only delays it.
    return SQLITE_OK;
}

int WatchConnection(sqlite3 *connection, char **, const sqlite3_api_routines *)
{
    sqlite3_set_authorizer(connection, &HoldPageChecks, connection);
    return SQLITE_OK;
}

// The same pointer must go to the cancel call, which affects only connections opened later.
void (*const Watcher)() = reinterpret_cast<void (*)()>(&WatchConnection);

} // namespace

PagesCheckGate::PagesCheckGate(const QString &openedBy, std::chrono::seconds openAfter)
{
    {
        const std::lock_guard<std::mutex> lock(g_guard);
        g_open = false;
        g_openedBy = openedBy;
        g_openAt = std::chrono::steady_clock::now() + openAfter;
    }
    sqlite3_auto_extension(Watcher);
}

PagesCheckGate::~PagesCheckGate()
{
    Open();
    sqlite3_cancel_auto_extension(Watcher);
}

void PagesCheckGate::Open()
{
    {
        const std::lock_guard<std::mutex> lock(g_guard);
        g_open = true;
    }
    g_opened.notify_all();
}

int PagesCheckGate::Waiting() const
{
    return g_waiting;
}
