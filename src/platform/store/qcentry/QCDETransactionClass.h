#pragma once

#include "components/QCData.h"

#include <memory>

class Database;
class Transaction;

// The transaction of the QC record objects on the program's one connection: the store's own
// transaction, which rolls back unless it was committed.
class QCDETransactionClass final : public QCDETransaction
{
public:
    explicit QCDETransactionClass(std::shared_ptr<Database> database);
    ~QCDETransactionClass() override;

    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;

private:
    std::shared_ptr<Database> m_database;
    std::unique_ptr<Transaction> m_open;
};
