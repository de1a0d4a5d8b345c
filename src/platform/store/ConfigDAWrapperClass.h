/*
 * Declares the configuration wrapper, which keeps its opened recordsets in a collection it shares
 * with the record objects attached through Recordsets.
 */
#pragma once

#include "components/ConfigData.h"

#include <memory>

class Database;
class Recordset;
class RecordsetCollection;

// The store's configuration data-access wrapper.
class ConfigDAWrapperClass final : public ConfigDAWrapper
{
public:
    explicit ConfigDAWrapperClass(std::shared_ptr<Database> database);

    void Open(qint32 lRecordset) override;
    std::shared_ptr<ConfigRecordsets> Recordsets() override;
    void Requery(qint32 lRecordset) override;
    void Update(qint32 lRecordset) override;
    void Close() override;

private:
    Recordset &openRecordset(qint32 lRecordset) const;

    std::shared_ptr<Database> m_database;
    // Shared, so attached record objects keep seeing the same recordsets.
    std::shared_ptr<RecordsetCollection> m_recordsets;
};
