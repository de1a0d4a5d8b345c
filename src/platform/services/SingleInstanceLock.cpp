#include "platform/services/SingleInstanceLock.h"

#include "platform/files/AppPaths.h"
#include "platform/files/PrivateFiles.h"

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstanceLock::SingleInstanceLock()
    : m_path(AppPaths::dataDir() + QStringLiteral("/tessaryn.lock"))
{}

SingleInstanceLock::~SingleInstanceLock()
{
    // The file stays: removing it could let a copy that opened it just before lock a file that
    // no longer has a name, beside a third that makes a new one.
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool SingleInstanceLock::Acquire()
{
    if (m_descriptor >= 0)
        return true;
    // The data folder, made here when the lock comes first, holds the database.
    PrivateFiles::MakeFolder(AppPaths::dataDir());
    const int descriptor =
        ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return false;
    // Each opening holds its own lock, so a second guard in the same process is refused too.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    m_descriptor = descriptor;
    return true;
}
