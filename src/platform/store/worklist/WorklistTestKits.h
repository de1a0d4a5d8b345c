#pragma once

#include "components/WorklistData.h"
#include "platform/store/SqlQuery.h"

class Database;

// The tests of a started entry, in the order they were recorded.
class WorklistTestKits
{
public:
    explicit WorklistTestKits(const Database &database);

    QList<TestKitInfoItem> of(qint32 id);

private:
    SqlQuery m_query;
};
