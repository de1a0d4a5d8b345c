/*
 * Reads the results of one sample, or of one of its tests only. Each result is joined with its
 * test for the name, assay type and unit factor. FetchBySample reads the rows whole, and
 * FindResult and the move calls then work on that list.
 */
#include "platform/store/review/ResultsCollabClass.h"

#include "platform/store/Database.h"
#include "platform/store/RecordColumn.h"
#include "platform/store/StoredTime.h"
#include "platform/store/catalogue/CatalogueTables.h"
#include "platform/store/run/SampleTables.h"

namespace {

using namespace ResultsTable;

// Both the select list and the reading of each row follow this array, so its order is the column
// order.
const RecordColumn<ResultRecord> Columns[] = {
    {Id, &ResultRecord::id},
    {TestsTable::TestName, &ResultRecord::testName},
    {Status, &ResultRecord::status},
    {TestsTable::AssayType, &ResultRecord::assayType},
    {KitLot, &ResultRecord::kitLot},
    {CPS, &ResultRecord::cps},
    {ResultTime, &ResultRecord::resultTime},
    {PatRangesKey, &ResultRecord::patRangesKey},
    {CtlRangesKey, &ResultRecord::ctlRangesKey},
    {Dilution, &ResultRecord::dilution},
    {ExtraText, &ResultRecord::extraText},
    {RangeFactor, &ResultRecord::rangeFactor},
    {Decimals, &ResultRecord::decimals},
    {TestsTable::UnitFactor, &ResultRecord::unitFactor},
};

QString FetchStatement()
{
    // :anyTest makes the test condition true for every row, which lets one statement serve both
    // cases. Rows come ordered by result id.
    return QStringLiteral("SELECT %1 FROM %2 JOIN %3 ON %4 = %5 WHERE %6 = :sample"
                          " AND (:anyTest OR %7 = :test) ORDER BY %8")
        .arg(RecordColumns::NameList<ResultRecord>(Columns), Name, TestsTable::Name, TestsTable::Id,
             TestsId, SamplesId, TestsTable::TestName, Id);
}

} // namespace

ResultsCollabClass::ResultsCollabClass(std::shared_ptr<Database> database)
    : m_database(std::move(database)), m_fetch(*m_database, FetchStatement())
{}

bool ResultsCollabClass::FetchBySample(qint32 lSampleKey, const QString &sTestName)
{
    // Checked before the statement runs.
    m_rows.requireOpen();
    m_fetch.bind(QStringLiteral(":sample"), lSampleKey)
        .bind(QStringLiteral(":anyTest"), sTestName.isEmpty())
        .bind(QStringLiteral(":test"), sTestName)
        .exec();
    QList<ResultRecord> results;
    while (m_fetch.next())
        RecordColumns::Read<ResultRecord>(m_fetch, Columns, results.emplace_back());
    m_fetch.finish();
    // Replaces any rows read before.
    m_rows.reset(std::move(results));
    return true;
}

bool ResultsCollabClass::FindResult(qint32 lResultID)
{
    // Searches only the rows of the last FetchBySample, by result id.
    return m_rows.find([lResultID](const ResultRecord &result) { return result.id == lResultID; });
}

QDateTime ResultsCollabClass::ResultTime()
{
    // Stored as text, and turned into a date and time by ReadStoredTime.
    return ReadStoredTime(m_rows.current("ResultTime").resultTime);
}
