/*
 * Implements the LIS outbox over a shared database handle. Results can be enqueued, the due ones
 * enqueued, the queued ones listed in a given number format and marked sent, and orders added. It
 * holds a query object and a result-text collaborator next to the database.
 */
#pragma once

#include "components/LISOutbox.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/review/ResultTextCollabClass.h"

#include <memory>

class Database;

class LISOutboxClass final : public LISOutbox
{
public:
    explicit LISOutboxClass(std::shared_ptr<Database> database);

    void Enqueue(const QList<qint32> &resultIDs) override;
    QList<qint32> EnqueueDue() override;
    QList<LISResultItem> Queued(qint32 nNumberFormat) override;
    void MarkSent(const QList<qint32> &resultIDs) override;
    void AddOrders(const QList<LISOrderItem> &orders) override;

private:
    // Enqueue's marking, inside the caller's transaction.
    void Mark(const QList<qint32> &resultIDs);

    std::shared_ptr<Database> m_database;
    ResultTextCollabClass m_text;
    SqlQuery m_queued;
};
