#pragma once

#include "platform/store/StoreError.h"
#include "platform/store/qclog/QCLogRows.h"

#include <memory>

// What the QC log's two records share: the wrapper's recordsets from Attach to Close, and the
// current row of theirs, looked up at each read so that a recordset opened again is followed.
template <typename Interface, typename Rows> class QCLogRecordBase : public Interface
{
public:
    using RowsOf = std::shared_ptr<Rows> QCLogRecordsetsClass::*;

    QCLogRecordBase(const char *sRecord, RowsOf rows) : m_record(sRecord), m_rows(rows) {}

    void Attach(const std::shared_ptr<QCLogRecordsets> &objRecordsets) override
    {
        m_recordsets = std::dynamic_pointer_cast<QCLogRecordsetsClass>(objRecordsets);
        if (!m_recordsets)
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("%1.Attach: these are not the QC log's recordsets.")
                                  .arg(QLatin1String(m_record)));
    }

    void Close() override { m_recordsets.reset(); }

protected:
    decltype(auto) current() const
    {
        if (!m_recordsets || !((*m_recordsets).*m_rows))
            StoreError::Raise(StoreError::NotOpen,
                              QStringLiteral("%1 is not attached to an open recordset.")
                                  .arg(QLatin1String(m_record)));
        return ((*m_recordsets).*m_rows)->current();
    }

private:
    const char *m_record;
    RowsOf m_rows;
    std::shared_ptr<QCLogRecordsetsClass> m_recordsets;
};
