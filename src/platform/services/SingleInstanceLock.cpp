#include "platform/services/SingleInstanceLock.h"

#include "platform/files/PrivateFiles.h"
#include "platform/services/AppPaths.h"

SingleInstanceLock::SingleInstanceLock()
    : m_path(AppPaths::dataDir() + QStringLiteral("/tessaryn.lock"))
{}

bool SingleInstanceLock::Acquire()
{
    if (m_lock)
        return true;
    // The data folder, made here when the lock comes first, holds the database.
    PrivateFiles::MakeFolder(AppPaths::dataDir());
    auto lock = std::make_unique<QLockFile>(m_path);
    // Age alone never makes the lock stale: only a holder that no longer runs does.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    m_lock = std::move(lock);
    return true;
}
