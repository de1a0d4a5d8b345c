#pragma once

#include "components/ConfigData.h"
#include "platform/store/Recordset.h"

#include <map>
#include <memory>

// The recordsets a wrapper has opened, by number: what Recordsets() hands to the record objects.
class RecordsetCollection final : public ConfigRecordsets
{
public:
    // The open recordset lRecordset of type T, or nothing.
    template <typename T> std::shared_ptr<T> find(qint32 lRecordset) const
    {
        const auto it = m_recordsets.find(lRecordset);
        if (it == m_recordsets.end() || !it->second->isOpen())
            return nullptr;
        return std::dynamic_pointer_cast<T>(it->second);
    }
    Recordset *find(qint32 lRecordset) const { return find<Recordset>(lRecordset).get(); }

    void add(qint32 lRecordset, std::shared_ptr<Recordset> recordset);
    void closeAll();
    // Reads every open recordset again (after a save was rolled back).
    void requeryAll();

private:
    std::map<qint32, std::shared_ptr<Recordset>> m_recordsets;
};
