/*
 * Declares the record and record object for a sample's ratio results. FetchBySample reads them
 * all, the move and end calls step through them, and the getters read the current row.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/KeyedRowsQuery.h"
#include "platform/store/ReviewRows.h"

#include <memory>

// One ratio result row: the numerator and denominator result ids, its status and the definition's
// name, in the order of Columns.
struct RatioResultRecord
{
    qint32 numeratorResultId = 0;
    qint32 denominatorResultId = 0;
    qint32 status = 0;
    QString ratioName;
};

// The ratio results of a stored sample.
class RatioResultsCollabClass final : public RatioResultsCollab
{
public:
    explicit RatioResultsCollabClass(std::shared_ptr<Database> database);

    bool FetchBySample(qint32 lSampleKey) override;
    bool MoveFirst() override { return m_rows.moveFirst(); }
    bool MoveNext() override { return m_rows.moveNext(); }
    bool Eof() override { return m_rows.eof(); }
    bool Bof() override { return m_rows.bof(); }
    void Close() override { m_rows.close(); }

    qint32 NumeratorResultID() override
    {
        return m_rows.current("NumeratorResultID").numeratorResultId;
    }
    qint32 DenominatorResultID() override
    {
        return m_rows.current("DenominatorResultID").denominatorResultId;
    }
    qint32 Status() override { return m_rows.current("Status").status; }
    QString RatioName() override { return m_rows.current("RatioName").ratioName; }

private:
    std::shared_ptr<Database> m_database;
    KeyedRowsQuery<RatioResultRecord> m_fetch;
    // Holds every ratio result of the last FetchBySample until the next fetch or Close.
    ReviewRows<RatioResultRecord> m_rows{"RatioResultsCollab"};
};
