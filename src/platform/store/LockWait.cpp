#include "platform/store/LockWait.h"

#include "components/ComError.h"
#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"

namespace {

// A pragma's value cannot be bound; only a number of the program's own is written this way.
void SetBusyTimeout(const Database &database, qint32 ms)
{
    SqlQuery(database, QStringLiteral("PRAGMA busy_timeout = %1").arg(ms)).exec();
}

} // namespace

NoLockWait::NoLockWait(const Database &database)
    : m_database(database),
      m_previousMs(QueryValue(database.connection(), QStringLiteral("PRAGMA busy_timeout")).toInt())
{
    SetBusyTimeout(m_database, 0);
}

NoLockWait::~NoLockWait()
{
    try {
        SetBusyTimeout(m_database, m_previousMs);
    } catch (const ComError &) {
        // Already logged; a destructor must not throw. Setting the time-out touches no file.
    }
}
