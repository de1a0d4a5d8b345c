/*
 * Begins a transaction, runs the writes, and commits only if they return without throwing.
 */
#include "qc/WriteInOneTransaction.h"

#include "components/QCData.h"

void WriteInOneTransaction(QCDECollabFactory &factory, const std::function<void()> &writes)
{
    const std::shared_ptr<QCDETransaction> transaction = factory.GetTransaction();
    transaction->BeginTrans();
    writes();
    transaction->CommitTrans();
}
