// Preloaded into the program measured, this makes each flush of the journal of received lines
// take SLOW_JOURNAL_SYNC_MS milliseconds longer (50 by default), as a slow disk would, and leaves
// every other file's flush (the database's) as fast as the disk is:
//
//   LD_PRELOAD=libslow_journal_sync.so SLOW_JOURNAL_SYNC_MS=50 serial_drain_rounds ...

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <unistd.h>

namespace {

bool IsJournal(int fd)
{
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    const char *name = std::strrchr(path, '/');
    return name && std::strcmp(name, "/received.journal") == 0;
}

void Delay(int fd)
{
    if (!IsJournal(fd))
        return;
    const char *setting = getenv("SLOW_JOURNAL_SYNC_MS");
    const long ms = setting ? std::atol(setting) : 50;
    const timespec delay = {ms / 1000, (ms % 1000) * 1000000L};
    nanosleep(&delay, nullptr);
}

// The system's own call of that name, once the delay is over.
int Slowed(const char *name, int fd)
{
    const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, name));
    Delay(fd);
    return real(fd);
}

} // namespace

extern "C" int fsync(int fd)
{
    return Slowed("fsync", fd);
}

extern "C" int fdatasync(int fd)
{
    return Slowed("fdatasync", fd);
}
