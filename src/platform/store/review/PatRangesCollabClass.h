/*
 * Declares the record and record object for a test's reference ranges. FetchByKey reads them all
 * at once, MoveFirst and MoveNext step through them, and the getters read the current row.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/KeyedRowsQuery.h"
#include "platform/store/ReviewRows.h"

#include <memory>

// One TestRanges row, with its fields filled in the order of Columns. The limits and operators are
// kept as stored and are not interpreted here.
struct PatRangeRecord
{
    QString rangeName;
    double lowLimit = 0;
    double highLimit = 0;
    qint32 lowOperator = 0;
    qint32 highOperator = 0;
};

// The reference ranges of a test (the key is the test's Tests_ID).
class PatRangesCollabClass final : public PatRangesCollab
{
public:
    explicit PatRangesCollabClass(std::shared_ptr<Database> database);

    bool FetchByKey(qint32 lRangesKey) override;
    bool MoveFirst() override { return m_rows.moveFirst(); }
    bool MoveNext() override { return m_rows.moveNext(); }
    bool Eof() override { return m_rows.eof(); }
    bool Bof() override { return m_rows.bof(); }
    void Close() override { m_rows.close(); }

    QString RangeName() override { return m_rows.current("RangeName").rangeName; }
    double LowLimit() override { return m_rows.current("LowLimit").lowLimit; }
    double HighLimit() override { return m_rows.current("HighLimit").highLimit; }
    qint32 LowOperator() override { return m_rows.current("LowOperator").lowOperator; }
    qint32 HighOperator() override { return m_rows.current("HighOperator").highOperator; }

private:
    std::shared_ptr<Database> m_database;
    KeyedRowsQuery<PatRangeRecord> m_fetch;
    // Holds every range of the last FetchByKey. The move calls only change which one is current.
    ReviewRows<PatRangeRecord> m_rows{"PatRangesCollab"};
};
