/*
 * Wraps the attached store transaction with an open flag, so a begin or an end reaches the store
 * only once.
 */
#include "qc/ControlWriteTransaction.h"

#include "components/QCData.h"

void ControlWriteTransaction::Attach(std::shared_ptr<QCDETransaction> transaction)
{
    m_transaction = std::move(transaction);
}

void ControlWriteTransaction::Release()
{
    m_transaction.reset();
}

void ControlWriteTransaction::Begin()
{
    if (m_bOpen)
        return;
    m_transaction->BeginTrans();
    // The flag is set only after BeginTrans returns, so a failed begin leaves none open.
    m_bOpen = true;
}

void ControlWriteTransaction::Commit()
{
    if (!m_bOpen)
        return;
    m_transaction->CommitTrans();
    // A failed commit leaves the flag set, so a rollback can still follow.
    m_bOpen = false;
}

void ControlWriteTransaction::Rollback()
{
    if (!m_bOpen)
        return;
    m_bOpen = false;
    m_transaction->RollbackTrans();
}
