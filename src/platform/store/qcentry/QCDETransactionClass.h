#pragma once

#include "components/QCData.h"

#include <memory>

class Database;

// The transaction of the QC record objects on the program's one connection.
class QCDETransactionClass final : public QCDETransaction
{
public:
    explicit QCDETransactionClass(std::shared_ptr<Database> database)
        : m_database(std::move(database))
    {}

    void BeginTrans() override;
    void CommitTrans() override;
    void RollbackTrans() override;

private:
    std::shared_ptr<Database> m_database;
};
