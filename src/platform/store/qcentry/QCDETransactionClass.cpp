#include "platform/store/qcentry/QCDETransactionClass.h"

#include "platform/store/Database.h"
#include "platform/store/Transaction.h"

QCDETransactionClass::QCDETransactionClass(std::shared_ptr<Database> database)
    : m_database(std::move(database))
{}

QCDETransactionClass::~QCDETransactionClass() = default;

void QCDETransactionClass::BeginTrans()
{
    m_open = std::make_unique<Transaction>(*m_database);
}

void QCDETransactionClass::CommitTrans()
{
    // Taken out first, so that a commit the database refuses is rolled back on the way out.
    const std::unique_ptr<Transaction> ending = std::move(m_open);
    if (ending)
        ending->commit();
}

void QCDETransactionClass::RollbackTrans()
{
    m_open.reset();
}
