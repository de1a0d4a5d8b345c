/*
 * Reads the ratio results of one sample, each with the name from its ratio definition, into rows
 * that a caller steps through.
 */
#include "platform/store/review/RatioResultsCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/SampleTables.h"

namespace {

using namespace RatioResultsTable;

// The ratio name comes from the joined definition table; the other columns come from RatioResults.
const RecordColumn<RatioResultRecord> Columns[] = {
    {NumeratorResultId, &RatioResultRecord::numeratorResultId},
    {DenominatorResultId, &RatioResultRecord::denominatorResultId},
    {Status, &RatioResultRecord::status},
    {RatioDefConfigTable::RatioName, &RatioResultRecord::ratioName},
};

QString FetchStatement()
{
    // Only results whose definition has Active = 1 are read, ordered by result id. The inner join
    // also drops a result whose definition row is missing.
    return QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5 WHERE %6 = :key AND %7 = 1"
                          " ORDER BY %8")
        .arg(RecordColumns::NameList<RatioResultRecord>(Columns), Name, RatioDefConfigTable::Name,
             RatioDefConfigTable::Id, RatioDefConfigId, SampleId, RatioDefConfigTable::Active, Id);
}

} // namespace

RatioResultsCollabClass::RatioResultsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_fetch(*m_database, FetchStatement(), Columns)
{}

bool RatioResultsCollabClass::FetchBySample(qint32 lSampleKey)
{
    // Replaces the rows read before, and returns true whatever was found.
    m_rows.reset(m_fetch.run(lSampleKey));
    return true;
}
