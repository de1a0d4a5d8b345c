/*
 * Reads every reference range of one test, ordered by range number, into rows that a caller steps
 * through.
 */
#include "platform/store/review/PatRangesCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"

namespace {

using namespace TestRangesTable;

// This array drives both the SELECT list and the filling of each record, so a column added here
// covers both.
const RecordColumn<PatRangeRecord> Columns[] = {
    {RangeName, &PatRangeRecord::rangeName},       {LowLimit, &PatRangeRecord::lowLimit},
    {HighLimit, &PatRangeRecord::highLimit},       {LowOperator, &PatRangeRecord::lowOperator},
    {HighOperator, &PatRangeRecord::highOperator},
};

} // namespace

PatRangesCollabClass::PatRangesCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)),
      m_fetch(*m_database,
              QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :key ORDER BY %4")
                  .arg(RecordColumns::NameList<PatRangeRecord>(Columns), Name, TestsId, RangeNum),
              Columns)
{}

bool PatRangesCollabClass::FetchByKey(qint32 lRangesKey)
{
    // Replaces any rows read before, and returns true whatever was found.
    m_rows.reset(m_fetch.run(lRangesKey));
    return true;
}
