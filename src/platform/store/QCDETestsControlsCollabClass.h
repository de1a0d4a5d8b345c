/*
 * Declares the lookup of a control lot's test ids, holding the database alive for as long as the
 * query made on it.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/QCDELookupBase.h"
#include "platform/store/SqlQuery.h"

#include <memory>

class Database;

// The links of a control lot to its tests.
class QCDETestsControlsCollabClass final : public QCDELookupBase<QCDETestsControlsCollab, qint32>
{
public:
    explicit QCDETestsControlsCollabClass(std::shared_ptr<Database> database);

    bool Fetch(qint32 lControlsID) override;
    qint32 TestID() override { return current("TestID"); }

private:
    // This member must stay declared above m_fetch, because the constructor builds the query from
    // *m_database and members start in declaration order.
    std::shared_ptr<Database> m_database;
    SqlQuery m_fetch;
};
