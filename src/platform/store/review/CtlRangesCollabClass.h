/*
 * Declares the record and record object for a control level's limits. FetchByKey reads the rows,
 * MoveFirst and the end checks step through them, and the two getters read the current row.
 */
#pragma once

#include "components/ReviewData.h"
#include "platform/store/KeyedRowsQuery.h"
#include "platform/store/ReviewRows.h"

#include <memory>

// One QCLevels row's limits, filled in the order of Columns.
struct CtlRangeRecord
{
    double lowLimit = 0;
    double highLimit = 0;
};

// The limits of a control level for a test (the key is its QCLevels_ID).
class CtlRangesCollabClass final : public CtlRangesCollab
{
public:
    explicit CtlRangesCollabClass(std::shared_ptr<Database> database);

    bool FetchByKey(qint32 lRangesKey) override;
    bool MoveFirst() override { return m_rows.moveFirst(); }
    bool Eof() override { return m_rows.eof(); }
    bool Bof() override { return m_rows.bof(); }
    void Close() override { m_rows.close(); }

    double LowLimit() override { return m_rows.current("LowLimit").lowLimit; }
    double HighLimit() override { return m_rows.current("HighLimit").highLimit; }

private:
    std::shared_ptr<Database> m_database;
    KeyedRowsQuery<CtlRangeRecord> m_fetch;
    // Holds the rows of the last FetchByKey. They stay until the next fetch or Close.
    ReviewRows<CtlRangeRecord> m_rows{"CtlRangesCollab"};
};
