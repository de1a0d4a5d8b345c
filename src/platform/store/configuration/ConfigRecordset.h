#pragma once

#include "platform/store/Recordset.h"
#include "platform/store/SqlQuery.h"
#include "platform/store/configuration/ConfigRecord.h"

#include <memory>

class Database;

// Recordset 20: the configuration record, read whole at open and written whole by update().
class ConfigRecordset final : public Recordset
{
public:
    explicit ConfigRecordset(std::shared_ptr<Database> database);

    void requery() override;
    void update() override;

    // The values as read and assigned since; raises when the recordset is closed.
    ConfigRecord &record();

private:
    std::shared_ptr<Database> m_database;
    SqlQuery m_select;
    SqlQuery m_update;
    ConfigRecord m_record;
};
