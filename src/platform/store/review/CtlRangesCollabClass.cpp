/*
 * Reads the low and high limits of one QC level, by its id, into rows that a caller steps through.
 */
#include "platform/store/review/CtlRangesCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/run/RunJudgementTables.h"

namespace {

using namespace QCLevelsTable;

// This array gives both the SELECT list and how each column fills the record.
const RecordColumn<CtlRangeRecord> Columns[] = {
    {LowLimit, &CtlRangeRecord::lowLimit},
    {HighLimit, &CtlRangeRecord::highLimit},
};

} // namespace

CtlRangesCollabClass::CtlRangesCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_fetch(*m_database,
              QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :key")
                  .arg(RecordColumns::NameList<CtlRangeRecord>(Columns), Name, Id),
              Columns)
{}

bool CtlRangesCollabClass::FetchByKey(qint32 lRangesKey)
{
    // Each fetch replaces the rows read before, and the call returns true whatever the fetch
    // found.
    m_rows.reset(m_fetch.run(lRangesKey));
    return true;
}
