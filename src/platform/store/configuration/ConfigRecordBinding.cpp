/*
 * Binds a settings object to the open configuration recordset. attach() looks up recordset
 * ConfigRecordsetNumber in the collection and keeps a shared reference to it, record() hands out
 * its values, and close() drops the reference. attach() must succeed before record() is called. A
 * failed lookup raises NotOpen and leaves any earlier binding in place.
 */
#include "platform/store/configuration/ConfigRecordBinding.h"

#include "platform/store/RecordsetCollection.h"
#include "platform/store/StoreError.h"
#include "platform/store/configuration/ConfigRecordset.h"

void ConfigRecordBinding::attach(const std::shared_ptr<ConfigRecordsets> &objRecordsets)
{
    const auto recordsets = std::dynamic_pointer_cast<RecordsetCollection>(objRecordsets);
    auto recordset =
        recordsets ? recordsets->find<ConfigRecordset>(ConfigRecordsetNumber) : nullptr;
    if (!recordset)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The configuration record (recordset %1) is not open.")
                              .arg(ConfigRecordsetNumber));
    m_recordset = std::move(recordset);
}

void ConfigRecordBinding::close()
{
    m_recordset.reset();
}

ConfigRecord &ConfigRecordBinding::record() const
{
    if (!m_recordset)
        StoreError::Raise(StoreError::NotOpen,
                          QStringLiteral("The configuration record is not attached."));
    return m_recordset->record();
}
