/*
 * Holds recordsets by number. add replaces any recordset already under that number without closing
 * it.
 */
#include "platform/store/RecordsetCollection.h"

void RecordsetCollection::add(qint32 lRecordset, std::shared_ptr<Recordset> recordset)
{
    m_recordsets[lRecordset] = std::move(recordset);
}

void RecordsetCollection::closeAll()
{
    // Each recordset is closed before the map is cleared, so record objects still holding one
    // raise instead of reading stale rows.
    for (auto &[number, recordset] : m_recordsets)
        recordset->close();
    m_recordsets.clear();
}

void RecordsetCollection::requeryAll()
{
    for (auto &[number, recordset] : m_recordsets)
        if (recordset->isOpen())
            recordset->requery();
}
