#include "platform/store/Transaction.h"

#include "components/ComError.h"
#include "platform/store/SqlQuery.h"

Transaction::Transaction(const Database &database) : m_database(database)
{
    // Take the write lock at once, so the transaction cannot fail later for want of it.
    SqlQuery(m_database, QStringLiteral("BEGIN IMMEDIATE")).exec();
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        SqlQuery(m_database, QStringLiteral("ROLLBACK")).exec();
    } catch (const ComError &) {
        // Already logged; a destructor must not throw, and SQLite rolls back on close anyway.
    }
}

void Transaction::commit()
{
    SqlQuery(m_database, QStringLiteral("COMMIT")).exec();
    m_open = false;
}
