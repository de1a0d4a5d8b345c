/*
 * Declares the lookup of a test's names by its id, answered from the prepared query it keeps.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/QCDELookupBase.h"
#include "platform/store/SqlQuery.h"

#include <memory>

class Database;

// The tests, fetched one by its Tests_ID.
class QCDETestsCollabClass final : public QCDELookupBase<QCDETestsCollab, QString>
{
public:
    explicit QCDETestsCollabClass(std::shared_ptr<Database> database);

    bool Fetch(qint32 lTestsID) override;
    QString TestName() override { return current("TestName"); }

private:
    // This member must stay declared above m_fetch. Members are initialised in declaration order,
    // and the constructor builds m_fetch from *m_database.
    std::shared_ptr<Database> m_database;
    SqlQuery m_fetch;
};
