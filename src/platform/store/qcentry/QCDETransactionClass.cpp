#include "platform/store/qcentry/QCDETransactionClass.h"

#include "platform/store/Database.h"
#include "platform/store/SqlQuery.h"

void QCDETransactionClass::BeginTrans()
{
    // The write lock is taken at once, so no write inside can fail for want of it.
    SqlQuery(*m_database, QStringLiteral("BEGIN IMMEDIATE")).exec();
}

void QCDETransactionClass::CommitTrans()
{
    SqlQuery(*m_database, QStringLiteral("COMMIT")).exec();
}

void QCDETransactionClass::RollbackTrans()
{
    SqlQuery(*m_database, QStringLiteral("ROLLBACK")).exec();
}
