#pragma once

#include "components/LISScreenData.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/lis/LISScreenRows.h"
#include "platform/store/run/OrderAnswers.h"

#include <memory>

class Database;

// The LIS screen's tables, each read whole into memory when it is requeried or refreshed; of
// the results, the numbers that decide the list's rows, their texts read as they are asked for.
// A name look-up is a hash look-up.
class LISScreenDAWrapperClass final : public LISScreenDAWrapper
{
public:
    explicit LISScreenDAWrapperClass(std::shared_ptr<Database> database);

    void Open(qint32 lTable) override;
    std::shared_ptr<LISScreenRecordsets> Recordsets() override { return m_recordsets; }
    bool RequeryResults(const LISResultSelection &selection) override;
    std::shared_ptr<const LISResultList> Results() override;
    bool RequeryPendingOrders() override;
    bool MoveFirst(qint32 lTable) override;
    bool MoveNext(qint32 lTable) override;
    bool Find(qint32 lKey, qint32 lTable) override;
    void Update(qint32 lTable) override;
    void Refresh(qint32 lTable) override;
    void UpdateTags(const QList<qint32> &resultIDs, bool bTagged) override;
    qint32 ClearFromList(const QList<qint32> &resultIDs) override;
    qint32 MatchOrders() override;

private:
    template <typename Visit> auto onTable(qint32 lTable, Visit &&visit);
    LISNamedRows &namedTable(qint32 lTable);
    void readNamed(qint32 lTable);

    std::shared_ptr<Database> m_database;
    std::shared_ptr<LISScreenRecordsetsClass> m_recordsets;
    SqlQuery m_orders;
    SqlQuery m_tagged;
    OrderAnswers m_orderAnswers;
};
