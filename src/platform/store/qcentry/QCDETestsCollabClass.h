/*
 * Declares the lookup over tests. Each getter reads one field of the base's current row and passes
 * current its property name.
 */
#pragma once

#include "components/QCData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/qcentry/QCDELookupBase.h"
#include "platform/store/qcentry/QCDERows.h"

#include <memory>

class Database;

// The tests, one by its Tests_ID or all.
class QCDETestsCollabClass final : public QCDELookupBase<QCDETestsCollab, QCTestRow>
{
public:
    explicit QCDETestsCollabClass(std::shared_ptr<Database> database);

    // The bool result is always true; a missing test shows up as no rows, not as false.
    bool Fetch(qint32 lTestsID) override;
    void FetchAll() override;
    qint32 TestID() override { return current("TestID").id; }
    QString TestName() override { return current("TestName").name; }
    QString Units() override { return current("Units").units; }
    double UnitFactor() override { return current("UnitFactor").unitFactor; }
    qint32 Decimals() override { return current("Decimals").decimals; }
    bool QCAllowed() override { return current("QCAllowed").qcAllowed; }

private:
    void loadFrom(SqlQuery &query);

    // Declared before the queries, which are built from *m_database in the constructor.
    std::shared_ptr<Database> m_database;
    SqlQuery m_byKey;
    SqlQuery m_all;
};
